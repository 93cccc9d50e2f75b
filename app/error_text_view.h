#pragma once

// The text of an error box: the whole message in lines that fit the box,
// scrolled when the box cannot be tall enough, selectable with the mouse and
// by Ctrl+A, and copied by Ctrl+C or its context menu. Return and Enter are
// left to the box, whose OK button they press.

#include <QAbstractScrollArea>
#include <QPointF>
#include <QString>

#include "message_lines.h"

class QMenu;
class QTextLayout;

namespace brennola {

class ErrorTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ErrorTextView(const QString& message, QWidget* parent = nullptr);

    // The message, whole and unchanged.
    const QString& Text() const noexcept { return lines_.Message(); }

    // Chooses the view's size for a box on a screen of `available` size: as
    // wide as the text up to half the screen or 80 characters, as tall as its
    // lines up to half the screen, with a scroll bar beyond that.
    void FitTo(const QSize& available);

    QString SelectedText() const;
    void SelectAll();
    void Copy() const;

    // The menu the right mouse button opens, for the caller to show.
    QMenu* CreateContextMenu(QWidget* parent);

    // The lines as they are broken for the view's width, one LineHeight
    // apart.
    const MessageLines& Lines() const noexcept { return lines_; }
    int LineCount() const noexcept { return lines_.Count(); }
    int LineHeight() const;
    // Lays out line `line` into `layout` exactly as it is drawn.
    void LayOutLine(int line, QTextLayout& layout) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Rewrap(int width);
    void UpdateScrollRange();
    qint64 ContentHeight() const;
    qsizetype PositionAt(QPointF point) const;
    std::pair<qsizetype, qsizetype> Selection() const;
    void ScrollToShow(QPointF point);

    MessageLines lines_;
    int wrapWidth_ = -1;
    QSize preferred_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    bool selecting_ = false;
};

}  // namespace brennola
