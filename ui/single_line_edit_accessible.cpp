#include "single_line_edit_accessible.h"

#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>

#include "single_line_edit.h"

namespace brennola {

namespace {

// The offsets -2 (the cursor) and -1 (the end) of the text-at queries, as
// numbers.
int ResolvedOffset(int offset, const SingleLineEdit& field) {
    if (offset == -2) {
        return field.cursorPosition();
    }
    if (offset == -1) {
        return int(field.text().size());
    }
    return offset;
}

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(SingleLineEdit::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType()) {
        return new SingleLineEditAccessible(static_cast<SingleLineEdit*>(object));
    }
    return nullptr;
}

}  // namespace

SingleLineEditAccessible::SingleLineEditAccessible(SingleLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

SingleLineEdit& SingleLineEditAccessible::Field() const {
    return *static_cast<SingleLineEdit*>(widget());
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
    QString line = SingleLineEdit::FirstLine(text);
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
    const QRect cell = Field().CharacterRect(offset);
    if (cell.isEmpty()) {
        return {};
    }
    return QRect(Field().mapToGlobal(cell.topLeft()), cell.size());
}

int SingleLineEditAccessible::selectionCount() const {
    return Field().hasSelectedText() ? 1 : 0;
}

int SingleLineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Field().PositionAt(Field().mapFromGlobal(point));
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
    return QAccessibleTextInterface::textBeforeOffset(ResolvedOffset(offset, Field()), boundaryType,
                                                      startOffset, endOffset);
}

QString SingleLineEditAccessible::textAfterOffset(int offset,
                                                  QAccessible::TextBoundaryType boundaryType,
                                                  int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(ResolvedOffset(offset, Field()), boundaryType,
                                                     startOffset, endOffset);
}

QString SingleLineEditAccessible::textAtOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    offset = ResolvedOffset(offset, Field());
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Word;
    if (boundaryType == QAccessible::SentenceBoundary) {
        type = QTextBoundaryFinder::Sentence;
    } else if (boundaryType != QAccessible::WordBoundary) {
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    // The toolkit's default never returns for a word or sentence at the end
    // of the text, nor in a run of spaces at its start. The same rule
    // otherwise: from the nearest start or end of an item at or before the
    // offset to the next one after it.
    *startOffset = -1;
    *endOffset = -1;
    const QString whole = Field().text();
    if (offset < 0 || offset > whole.size()) {
        return {};
    }
    constexpr QTextBoundaryFinder::BoundaryReasons kItemEdge =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(type, whole);
    finder.setPosition(offset);
    while (finder.position() > 0 && !(finder.boundaryReasons() & kItemEdge)) {
        finder.toPreviousBoundary();
    }
    const qsizetype start = std::max<qsizetype>(finder.position(), 0);
    if (start >= whole.size()) {
        return {};
    }
    qsizetype end = finder.toNextBoundary();
    while (end >= 0 && end < whole.size() && !(finder.boundaryReasons() & kItemEdge)) {
        end = finder.toNextBoundary();
    }
    if (end < 0) {
        end = whole.size();
    }
    *startOffset = int(start);
    *endOffset = int(end);
    return whole.mid(start, end - start);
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
    Field().ReplaceText(start, end, text);
}

void InstallSingleLineEditAccessible() {
    static const bool installed = (QAccessible::installFactory(AccessibleFor), true);
    static_cast<void>(installed);
}

}  // namespace brennola
