#pragma once

// The application's style: the style the application would choose, with
// each standard icon made once, and the icons that some widget kinds take
// from it at construction but rarely draw decoded only when drawn.

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <utility>

namespace brennola {

class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over `base`, which it takes over; without one, over the style the
    // application would choose by itself (QT_STYLE_OVERRIDE, else the
    // desktop's).
    explicit DeferredIconStyle(QStyle* base = nullptr);

    // An icon asked for without an option is made once for each layout
    // direction and icon theme, and the same one given to every widget
    // after: each icon made anew would leave its pixmaps in the toolkit's
    // pixmap cache, once for every error box. The menu bar's overflow
    // button takes its icon in its constructor; it is seen only when the
    // window is too narrow for the menus, and decoding it would load every
    // image plugin installed. Any other icon is the base style's, made at
    // once.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    QIcon Made(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const;

    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> made_;
    mutable QString madeInTheme_;
};

}  // namespace brennola
