#pragma once

// A group box drawn as an etched frame with its caption over the top line.
// It groups controls without being a tab stop, yet the arrow keys can put the
// focus on the box itself.

#include <QGroupBox>

class QFocusEvent;
class QPaintEvent;

namespace brennola {

class EtchedGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit EtchedGroupBox(QWidget* parent = nullptr);
    explicit EtchedGroupBox(const QString& title, QWidget* parent = nullptr);

    // The y of the frame's top line: half the text height of the box's font,
    // less one, so the line runs through the middle of the caption.
    int FrameTop() const;

    // Where the caption stands: 8 pixels from the left, at the top, as wide
    // and high as its text in the box's font.
    QRect CaptionRect() const;

protected:
    // The frame as a rectangle in the palette's dark role with one in the
    // light role a pixel right and down from it; then the caption on the
    // window background over the line, drawn by the style as enabled or
    // disabled text.
    void paintEvent(QPaintEvent* event) override;

    // Keeps the focus on the box: QGroupBox would hand it to its first child.
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace brennola
