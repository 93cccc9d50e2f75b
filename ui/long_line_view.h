#pragma once

// What a single-line field shows of a text too long to lay out whole.
//
// QLineEdit measures and draws its whole line for every paint, so a paint of
// 10 MB takes a second. This view lays out only the characters around the
// cursor that can reach the field's width, and scrolls as QLineEdit does: as
// little as keeps the cursor in view, with the text before an edit standing
// still and no empty room after the end. Mouse positions map through the same
// layout, so a click lands on the character drawn under it.
//
// Mixed directions are laid out within the shown part only; characters that
// the whole line would reorder from far away are not brought in.

#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QtGlobal>
#include <optional>
#include <utility>

class QFont;
class QPainter;

namespace brennola {

class LongLineView {
public:
    // What an input method is composing at `position` of the text: drawn
    // there in its formats (positions from its start), but no part of the
    // text. The cursor is drawn `cursor` places after the text's cursor, as
    // QLineEdit counts, unless hidden.
    struct Composition {
        qsizetype position = 0;
        QString text;
        QList<QTextLayout::FormatRange> formats;
        int cursor = 0;
        bool cursorShown = true;
    };

    // The composition that the next Update lays out.
    void Compose(Composition composition) { composition_ = std::move(composition); }

    // Lays out the part of `text` around `cursor` for a line of `width`
    // pixels in `font`, scrolled from where the last call left it.
    // `rightToLeft` is the direction of the whole text.
    void Update(const QString& text, qsizetype cursor, const QFont& font, bool rightToLeft,
                int width);

    // Forgets the scroll position: the next Update puts the cursor at the
    // edge the text starts from when it stands at the start, else at the
    // other edge.
    void Reset();

    // Draws the laid-out part with its left end of line at `lineLeft` and its
    // top at `top`, the characters [selectionStart, selectionEnd) highlighted
    // and, when `cursorWidth` is above 0, the cursor.
    void Draw(QPainter& painter, qreal lineLeft, qreal top, qsizetype selectionStart,
              qsizetype selectionEnd, const QPalette& palette, int cursorWidth,
              const QRectF& clip) const;

    // Whether Update has laid out a text since the view was made or Reset.
    bool IsLaidOut() const { return anchored_; }

    // The position in the text nearest to `x`, counted from the left end of
    // the line, in the text as it was laid out.
    qsizetype PositionAt(qreal x) const;

    // The next (`forward`) or previous cursor position from `position` in
    // `text`, by characters or by words as QTextLayout steps. It lays out
    // only as much of the text as the step crosses.
    static qsizetype Step(const QString& text, qsizetype position, bool forward,
                          QTextLayout::CursorMode mode);

    // The start and end of the word at `position`, as a double click selects
    // it: trailing spaces are not part of it.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position, const QString& text) const;

    // Where the cursor stands, from the left end of the line.
    qreal CursorX() const { return cursorX_; }

    // The left and right edges of the character at `position`, from the left
    // end of the line; nothing when the last Update did not lay it out.
    std::optional<std::pair<qreal, qreal>> CharacterEdges(qsizetype position) const;

    // The ascent of the laid-out part.
    qreal Ascent() const;

private:
    // A position in the text as a position in the layout, which holds the
    // composition too, and back; a position inside the composition goes
    // back to where it stands.
    int ToLayout(qsizetype position) const;
    qsizetype FromLayout(int position) const;
    // How far past the text's cursor the cursor is drawn.
    int ComposedCursor() const { return composed_ ? composition_.cursor : 0; }

    QTextLayout layout_;
    Composition composition_;
    bool composed_ = false;  // whether the layout holds the composition
    qsizetype first_ = 0;    // the position in the text of the layout's start
    qsizetype cursor_ = 0;   // the cursor when laid out
    qreal origin_ = 0;       // where the layout starts, from the left end of the line
    qreal cursorX_ = 0;

    // The position whose place on the screen stays while an edit happens
    // after it, and that place; none before the first Update. When the
    // layout holds the left end of the whole line, that end is the anchor.
    bool anchored_ = false;
    bool anchorIsLeftEnd_ = false;
    qsizetype anchor_ = 0;
    qreal anchorX_ = 0;
};

}  // namespace brennola
