#include "single_line_edit_accessible.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "accessible_field.h"
#include "first_line.h"

namespace brennola {

namespace {

// The offsets -2 (the cursor) and -1 (the end) of the text-at queries, as
// numbers.
int ResolvedOffset(int offset, const QLineEdit& field) {
    if (offset == -2) {
        return field.cursorPosition();
    }
    if (offset == -1) {
        return int(field.text().size());
    }
    return offset;
}

// The item of `type` at `offset` of `text`: from the nearest start or end
// of an item at or before the offset to the next one after it; none at the
// end of the text.
QString ItemAt(const QString& text, int offset, QTextBoundaryFinder::BoundaryType type,
               int* startOffset, int* endOffset) {
    *startOffset = -1;
    *endOffset = -1;
    if (offset < 0 || offset > text.size()) {
        return {};
    }
    constexpr QTextBoundaryFinder::BoundaryReasons kItemEdge =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    while (finder.position() > 0 && !(finder.boundaryReasons() & kItemEdge)) {
        finder.toPreviousBoundary();
    }
    const qsizetype start = std::max<qsizetype>(finder.position(), 0);
    if (start >= text.size()) {
        return {};
    }
    qsizetype end = finder.toNextBoundary();
    while (end >= 0 && end < text.size() && !(finder.boundaryReasons() & kItemEdge)) {
        end = finder.toNextBoundary();
    }
    if (end < 0) {
        end = text.size();
    }
    *startOffset = int(start);
    *endOffset = int(end);
    return text.mid(start, end - start);
}

}  // namespace

// A bare string as the toolkit's boundary queries read a text: its
// characters and their count. It has no cursor, selection or place on the
// screen.
class SingleLineEditAccessible::PlainText : public QAccessibleTextInterface {
public:
    explicit PlainText(QString text) : text_(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString()
                                       : text_.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text_.size()); }
    // The toolkit's own never returns for a word or sentence at the end of
    // the text, nor in a run of blanks at its start.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (boundaryType == QAccessible::WordBoundary) {
            return ItemAt(text_, offset, QTextBoundaryFinder::Word, startOffset, endOffset);
        }
        if (boundaryType == QAccessible::SentenceBoundary) {
            return ItemAt(text_, offset, QTextBoundaryFinder::Sentence, startOffset, endOffset);
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = -1;
        *endOffset = -1;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    QString text_;
};

SingleLineEditAccessible::SingleLineEditAccessible(QLineEdit* edit, AccessibleField& field)
    : QAccessibleWidget(edit, QAccessible::EditableText), field_(field) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit& SingleLineEditAccessible::Field() const {
    return *static_cast<QLineEdit*>(widget());
}

QAccessible::State SingleLineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // QLineEdit's own reports a read-only field as editable too.
    state.readOnly = Field().isReadOnly();
    state.editable = true;
    state.selectableText = true;
    return state;
}

QString SingleLineEditAccessible::text(QAccessible::Text kind) const {
    QString answer = kind == QAccessible::Value ? Field().text() : QString();
    if (answer.isEmpty()) {
        answer = QAccessibleWidget::text(kind);
    }
    // The field of a combo box has no label of its own: it is named as the
    // box is.
    const auto* box = qobject_cast<const QComboBox*>(Field().parentWidget());
    if (answer.isEmpty() && kind == QAccessible::Name && box != nullptr &&
        box->lineEdit() == &Field()) {
        if (QAccessibleInterface* boxAccessible =
                QAccessible::queryAccessibleInterface(const_cast<QComboBox*>(box))) {
            answer = boxAccessible->text(QAccessible::Name);
        }
    }
    if (answer.isEmpty() && kind == QAccessible::Description) {
        answer = Field().placeholderText();
    }
    return answer;
}

void SingleLineEditAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // Only a value the validator takes as it stands, as QLineEdit's own.
    QString line = FirstLine(text);
    if (const QValidator* validator = Field().validator()) {
        int position = 0;
        if (validator->validate(line, position) != QValidator::Acceptable) {
            return;
        }
    }
    Edit(0, int(Field().text().size()), line);
}

void* SingleLineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void SingleLineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

QString SingleLineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field has one format for all its text.
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

int SingleLineEditAccessible::cursorPosition() const {
    return Field().cursorPosition();
}

QRect SingleLineEditAccessible::characterRect(int offset) const {
    const QRect cell = field_.CharacterRect(offset);
    if (cell.isEmpty()) {
        return {};
    }
    return QRect(Field().mapToGlobal(cell.topLeft()), cell.size());
}

int SingleLineEditAccessible::selectionCount() const {
    return Field().hasSelectedText() ? 1 : 0;
}

int SingleLineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return field_.PositionAt(Field().mapFromGlobal(point));
}

void SingleLineEditAccessible::selection(int selectionIndex, int* startOffset,
                                         int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex != 0) {
        return;
    }
    // Without a selection both are -1, as in QLineEdit's own.
    *startOffset = Field().selectionStart();
    *endOffset = *startOffset + Field().selectionLength();
}

QString SingleLineEditAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return Field().text().mid(startOffset, endOffset - startOffset);
}

QString SingleLineEditAccessible::textBeforeOffset(int offset,
                                                   QAccessible::TextBoundaryType boundaryType,
                                                   int* startOffset, int* endOffset) const {
    return Around(offset, boundaryType, &QAccessibleTextInterface::textBeforeOffset, startOffset,
                  endOffset);
}

QString SingleLineEditAccessible::textAfterOffset(int offset,
                                                  QAccessible::TextBoundaryType boundaryType,
                                                  int* startOffset, int* endOffset) const {
    return Around(offset, boundaryType, &QAccessibleTextInterface::textAfterOffset, startOffset,
                  endOffset);
}

QString SingleLineEditAccessible::textAtOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return Around(offset, boundaryType, &QAccessibleTextInterface::textAtOffset, startOffset,
                  endOffset);
}

QString SingleLineEditAccessible::Around(int offset, QAccessible::TextBoundaryType boundaryType,
                                         Query query, int* startOffset, int* endOffset) const {
    // What a query needs of the text around the offset to tell an item's
    // ends there: a few characters, but 64 for a safe margin.
    constexpr qsizetype kContext = 64;
    offset = ResolvedOffset(offset, Field());
    const QString whole = Field().text();
    // The toolkit's boundary finder reads the whole text it is given, 60-70
    // ms at 10 MB; a character or a word is found in a part around the
    // offset, grown until the answer lies inside it. A sentence may run
    // over the whole text (a text of numbers has no end of a sentence), and
    // growing a part to it took twice as long as reading it all; a line is
    // all of it anyway.
    const bool local =
        boundaryType == QAccessible::CharBoundary || boundaryType == QAccessible::WordBoundary;
    for (qsizetype reach = local ? 1024 : whole.size();; reach *= 4) {
        const qsizetype first = std::clamp<qsizetype>(offset - reach, 0, whole.size());
        const qsizetype last = std::clamp<qsizetype>(offset + reach, 0, whole.size());
        const PlainText part(whole.mid(first, last - first));
        int start = -1;
        int end = -1;
        const QString answer = (part.*query)(int(offset - first), boundaryType, &start, &end);
        // No item at all comes of a text's edge, which then lies in the part.
        const bool inside =
            start < 0 ? first == 0 || last == whole.size()
                      : (first == 0 || start >= kContext) &&
                            (last == whole.size() || end <= part.characterCount() - kContext);
        if (inside || (first == 0 && last == whole.size())) {
            *startOffset = start < 0 ? -1 : int(first + start);
            *endOffset = end < 0 ? -1 : int(first + end);
            return answer;
        }
    }
}

void SingleLineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Field().deselect();
    }
}

void SingleLineEditAccessible::setCursorPosition(int position) {
    Field().setCursorPosition(position);
}

void SingleLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Field().setSelection(startOffset, endOffset - startOffset);
    }
}

int SingleLineEditAccessible::characterCount() const {
    return int(Field().text().size());
}

void SingleLineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The field scrolls to show its cursor: first the end, then the start.
    Field().setCursorPosition(endIndex);
    Field().setCursorPosition(startIndex);
}

void SingleLineEditAccessible::deleteText(int startOffset, int endOffset) {
    Edit(startOffset, endOffset, QString());
}

void SingleLineEditAccessible::insertText(int offset, const QString& text) {
    Edit(offset, offset, text);
}

void SingleLineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    Edit(startOffset, endOffset, text);
}

void SingleLineEditAccessible::Edit(int start, int end, const QString& text) {
    field_.ReplaceText(start, end, text);
}

}  // namespace brennola
