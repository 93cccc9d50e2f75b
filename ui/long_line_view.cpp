#include "long_line_view.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brennola {

namespace {

// Characters laid out either side of the cursor: a line of `width` pixels in
// characters a quarter pixel wide, and room for the anchor beyond. Only zero-
// width runs longer than this leave the line short.
qsizetype Reach(int width) {
    return 512 + 4 * qsizetype(std::max(width, 0));
}

// The part [first, end) of `text` with the characters QLineEdit draws as a
// space (controls other than tab, the line and paragraph separators and the
// object replacement character) turned into spaces, so both draw alike.
QString Shown(const QString& text, qsizetype first, qsizetype end) {
    QString shown = text.mid(first, end - first);
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter) {
            c = QLatin1Char(' ');
        }
    }
    return shown;
}

}  // namespace

void LongLineView::Reset() {
    anchored_ = false;
}

int LongLineView::ToLayout(qsizetype position) const {
    const bool shifted = composed_ && position > composition_.position;
    return int(position - first_ + (shifted ? composition_.text.size() : 0));
}

qsizetype LongLineView::FromLayout(int position) const {
    const qsizetype at = composition_.position - first_;
    if (!composed_ || position <= at) {
        return first_ + position;
    }
    return first_ + std::max(at, position - composition_.text.size());
}

void LongLineView::Update(const QString& text, qsizetype cursor, const QFont& font,
                          bool rightToLeft, int width) {
    const qsizetype length = text.size();
    cursor = std::clamp<qsizetype>(cursor, 0, length);
    const qsizetype reach = Reach(width);
    qsizetype first = std::max<qsizetype>(0, cursor - reach);
    qsizetype end = std::min(length, cursor + reach);
    const bool anchorNear =
        anchored_ && anchor_ <= length && std::abs(anchor_ - cursor) <= 2 * reach;
    if (anchorNear) {
        first = std::min(first, anchor_);
        end = std::max(end, anchor_);
    }
    // A surrogate pair is one character: never cut between its halves.
    if (first > 0 && text[first].isLowSurrogate() && text[first - 1].isHighSurrogate()) {
        --first;
    }
    if (end < length && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate()) {
        ++end;
    }

    // ToLayout maps by the part laid out now. A composition outside it is
    // not drawn while it stays outside.
    const qsizetype previousCursor = cursor_;
    first_ = first;
    cursor_ = cursor;
    composed_ = !composition_.text.isEmpty() && composition_.position >= first &&
                composition_.position <= end;
    layout_.setText(Shown(text, first, end));
    QList<QTextLayout::FormatRange> formats;
    if (composed_) {
        layout_.setPreeditArea(int(composition_.position - first), composition_.text);
        formats = composition_.formats;
        for (QTextLayout::FormatRange& format : formats) {
            format.start += int(composition_.position - first);
        }
    } else {
        layout_.setPreeditArea(-1, QString());
    }
    layout_.setFormats(formats);
    layout_.setFont(font);
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    layout_.endLayout();

    const qreal x = line.cursorToX(int(cursor - first) + ComposedCursor());
    const bool holdsLeftEnd = rightToLeft ? end == length : first == 0;
    const bool holdsRightEnd = rightToLeft ? first == 0 : end == length;
    // Where the cursor would stand with the line where it was: QLineEdit's
    // horizontal scroll stays until the cursor leaves the line.
    qreal shown = 0;
    if (anchored_ && anchorIsLeftEnd_ && holdsLeftEnd) {
        // Whatever an edit puts next to it, the left end of the line stays.
        shown = anchorX_ + x;
    } else if (anchorNear) {
        shown = anchorX_ + x - line.cursorToX(ToLayout(anchor_));
    } else {
        // Moved too far to tell: the cursor went out of view at the side it
        // moved to, and the line scrolls to bring it back at that edge.
        const bool forward = anchored_ ? cursor > previousCursor : cursor > 0;
        shown = forward != rightToLeft ? width - 1 : 0;
    }
    const qreal natural = line.naturalTextWidth();
    if (holdsLeftEnd && holdsRightEnd && natural + 1 <= width) {
        shown = x;
    } else if (shown >= width) {
        shown = width - 1;
    } else if (shown < 0) {
        shown = 0;
    } else if (holdsRightEnd && shown - x + natural + 1 < width) {
        // No empty room after the end of a line longer than the field.
        shown = width - 1 - natural - 1 + x;
    } else if (holdsLeftEnd && shown - x > 0) {
        shown = x;
    }

    origin_ = std::round(shown - x);
    cursorX_ = origin_ + x;
    anchored_ = true;
    anchorIsLeftEnd_ = holdsLeftEnd;
    anchor_ = rightToLeft ? end : first;
    anchorX_ = holdsLeftEnd ? origin_ : origin_ + line.cursorToX(ToLayout(anchor_));
}

void LongLineView::Draw(QPainter& painter, qreal lineLeft, qreal top, qsizetype selectionStart,
                        qsizetype selectionEnd, const QPalette& palette, int cursorWidth,
                        const QRectF& clip) const {
    QList<QTextLayout::FormatRange> selections;
    const qsizetype start = std::max(selectionStart, first_);
    const qsizetype end = std::min(selectionEnd, first_ + layout_.text().size());
    if (start < end) {
        QTextLayout::FormatRange selection;
        selection.start = ToLayout(start);
        selection.length = ToLayout(end) - selection.start;
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    const QPointF position(lineLeft + origin_, top);
    layout_.draw(&painter, position, selections, clip);
    if (cursorWidth > 0 && (!composed_ || composition_.cursorShown)) {
        layout_.drawCursor(&painter, position, int(cursor_ - first_) + ComposedCursor(),
                           cursorWidth);
    }
}

qsizetype LongLineView::Step(const QString& text, qsizetype position, bool forward,
                             QTextLayout::CursorMode mode) {
    // Enough of what stands before (or after) the position to tell whether
    // it is inside a word or a cluster.
    constexpr qsizetype kContext = 64;
    const qsizetype length = text.size();
    position = std::clamp<qsizetype>(position, 0, length);
    // A word step goes on over letters and digits, which are neither blanks
    // nor word separators: from any of a run of them it ends where it would
    // from the run's last. A plain scan finds that long before a layout
    // would.
    if (mode == QTextLayout::SkipWords) {
        const auto plain = [&](qsizetype at) {
            const QChar c = text[at];
            return c.isLetterOrNumber() && !c.isSurrogate();
        };
        if (forward) {
            while (position + 1 < length && plain(position) && plain(position + 1)) {
                ++position;
            }
        } else {
            while (position > 1 && plain(position - 1) && plain(position - 2)) {
                --position;
            }
        }
    }
    // A word may run on for megabytes: the part laid out grows until the
    // step ends inside it.
    for (qsizetype reach = 1024;; reach *= 4) {
        const qsizetype first = std::max<qsizetype>(0, position - (forward ? kContext : reach));
        const qsizetype end = std::min(length, position + (forward ? reach : kContext));
        QTextLayout layout(Shown(text, first, end));
        const int from = int(position - first);
        const qsizetype to = first + (forward ? layout.nextCursorPosition(from, mode)
                                              : layout.previousCursorPosition(from, mode));
        const bool cutShort = forward ? to >= end && end < length : to <= first && first > 0;
        if (!cutShort) {
            return to;
        }
    }
}

qsizetype LongLineView::PositionAt(qreal x) const {
    if (layout_.lineCount() == 0) {
        return 0;
    }
    return FromLayout(layout_.lineAt(0).xToCursor(x - origin_));
}

std::pair<qsizetype, qsizetype> LongLineView::WordAt(qsizetype position,
                                                     const QString& text) const {
    // As QLineEdit selects a word: from the word start at or before the
    // character at `position` to the next word boundary.
    const int shownLength = int(layout_.text().size() + (composed_ ? composition_.text.size() : 0));
    const int at = std::clamp(ToLayout(position), 0, shownLength);
    const int next = std::min(at + 1, shownLength);
    const int start = layout_.previousCursorPosition(next, QTextLayout::SkipWords);
    qsizetype end = FromLayout(layout_.nextCursorPosition(start, QTextLayout::SkipWords));
    while (end > position && text[end - 1].isSpace()) {
        --end;
    }
    return {FromLayout(start), end};
}

std::optional<std::pair<qreal, qreal>> LongLineView::CharacterEdges(qsizetype position) const {
    if (layout_.lineCount() == 0 || position < first_ ||
        position >= first_ + layout_.text().size()) {
        return std::nullopt;
    }
    // A character's cell runs between the cursor before it and the cursor
    // after it, whichever way its run goes.
    const QTextLine line = layout_.lineAt(0);
    const int at = ToLayout(position);
    const qreal from = line.cursorToX(at);
    const qreal to = line.cursorToX(layout_.nextCursorPosition(at));
    return std::pair(origin_ + std::min(from, to), origin_ + std::max(from, to));
}

qreal LongLineView::Ascent() const {
    return layout_.lineCount() == 0 ? 0 : layout_.lineAt(0).ascent();
}

}  // namespace brennola
