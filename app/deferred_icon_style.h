#pragma once

// The application's style, with the icons that some widget kinds take from it
// at construction but rarely draw decoded only when drawn.

#include <QProxyStyle>

namespace brennola {

class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over `base`, which it takes over; without one, over the style the
    // application would choose by itself (QT_STYLE_OVERRIDE, else the
    // desktop's).
    explicit DeferredIconStyle(QStyle* base = nullptr);

    // The menu bar's overflow button takes this icon in its constructor; it
    // is seen only when the window is too narrow for the menus. Decoding it
    // would load every image plugin installed. Any other icon is the base
    // style's, made at once.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace brennola
