#include "deferred_icon_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

namespace brennola {

namespace {

// Stands for the base style's icon and asks the style for it at the first
// question about it, in the layout direction of the moment it was asked for.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which,
                       Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction) {}

    // QIcon clones its engine when it detaches. A clone taken after the lookup shares the icon
    // found; one taken before makes its own lookup later.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon::pixmap applies the ratio to the size itself, so it is divided out first: 48x48 at
        // scale 2 is passed on as 24x24 at ratio 2.
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString iconName() override { return Icon().name(); }

private:
    DeferredIconEngine(const DeferredIconEngine& other) = default;

    const QIcon& Icon() {
        if (!made_ && style_) {
            // Set whatever the style answers, so that a null icon is not asked for again.
            made_ = true;
            QStyleOption option;
            option.direction = direction_;
            icon_ = style_->standardIcon(which_, &option);
        }
        return icon_;
    }

    // Not owned: if the style is destroyed before the first question, this becomes null and the
    // icon stays null.
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    bool made_ = false;
    QIcon icon_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    // An option may carry more than the direction (a dock widget's title
    // bar, its palette): such an icon is made for its request.
    if (option != nullptr) {
        return Made(standardIcon, option, widget);
    }
    // A themed icon follows changes within its theme by itself, not a
    // change to another theme.
    if (madeInTheme_ != QIcon::themeName()) {
        made_.clear();
        madeInTheme_ = QIcon::themeName();
    }
    const auto key = std::pair(standardIcon, QGuiApplication::layoutDirection());
    auto found = made_.find(key);
    if (found == made_.end()) {
        found = made_.emplace(key, Made(standardIcon, nullptr, widget)).first;
    }
    return found->second;
}

QIcon DeferredIconStyle::Made(StandardPixmap which, const QStyleOption* option,
                              const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton) {
        return QProxyStyle::standardIcon(which, option, widget);
    }
    const Qt::LayoutDirection direction =
        option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIconEngine(baseStyle(), which, direction));
}

}  // namespace brennola
