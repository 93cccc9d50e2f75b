#pragma once

// A lowered bevel line down the left edge of its rectangle: a dividing line
// between two columns of controls.

#include <QWidget>

class QPaintEvent;

namespace brennola {

class LeftLineBevel : public QWidget {
    Q_OBJECT

public:
    // Paints only its two left pixel columns, so the parent shows through
    // the rest of its rectangle; takes no focus.
    explicit LeftLineBevel(QWidget* parent = nullptr);

protected:
    // The left column in the palette's dark role, the one beside it in the
    // light role, over the full height: the look of a groove.
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brennola
