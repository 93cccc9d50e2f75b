#include "program_icon.h"

#include <QApplication>
#include <QByteArray>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <iterator>

namespace brennola {

namespace {

struct StoredSize {
    int extent;
    // Offered to the window system, and so drawn at every start. Those sizes
    // are kept as plain RGBA bytes: the first PNG decoded in a process loads
    // every image plugin installed, to ask each whether it reads PNG itself.
    bool offered;
};

// The build's lists of icon sizes, smallest first.
constexpr int kSizes[] = {BRENNOLA_ICON_SIZES};
constexpr int kWindowSizes[] = {BRENNOLA_WINDOW_ICON_SIZES};

constexpr auto kStored = [] {
    std::array<StoredSize, std::size(kSizes)> stored{};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        stored[i].extent = kSizes[i];
        stored[i].offered = std::find(std::begin(kWindowSizes), std::end(kWindowSizes),
                                      kSizes[i]) != std::end(kWindowSizes);
    }
    return stored;
}();

QPixmap Decode(const StoredSize& stored) {
    if (!stored.offered) {
        return QPixmap::fromImage(
            QImage(QStringLiteral(":/icons/%1/MAINICON.png").arg(stored.extent), "png"));
    }
    const QByteArray bytes =
        QResource(QStringLiteral(":/icons/%1/MAINICON.rgba").arg(stored.extent)).uncompressedData();
    if (bytes.size() != qsizetype{4} * stored.extent * stored.extent) {
        return {};
    }
    // The conversion copies the pixels: the bytes need not outlive the call.
    const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), stored.extent,
                       stored.extent, QImage::Format_RGBA8888);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

class ProgramIconEngine final : public QIconEngine {
public:
    ProgramIconEngine() = default;

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const StoredSize& stored : kStored) {
            if (stored.offered) {
                sizes.append(QSize(stored.extent, stored.extent));
            }
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int extent = kStored[StoredIndexFor(size)].extent;
        const QSize stored(extent, extent);
        return stored.scaled(size.boundedTo(stored), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap = Stored(StoredIndexFor(size));
        const QSize actual = actualSize(size, mode, state);
        if (!pixmap.isNull() && pixmap.size() != actual) {
            pixmap = pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        // Disabled and selected looks are the style's, as for any other icon.
        if (mode != QIcon::Normal && !pixmap.isNull() &&
            qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    ProgramIconEngine(const ProgramIconEngine& other) = default;

    // The smallest stored size that covers `size`, else the largest.
    static std::size_t StoredIndexFor(const QSize& size) {
        const int extent = std::max(size.width(), size.height());
        const auto covering =
            std::find_if(kStored.begin(), kStored.end(),
                         [extent](const StoredSize& stored) { return stored.extent >= extent; });
        return covering == kStored.end() ? kStored.size() - 1
                                         : static_cast<std::size_t>(covering - kStored.begin());
    }

    const QPixmap& Stored(std::size_t index) {
        QPixmap& pixmap = decoded_[index];
        if (pixmap.isNull()) {
            pixmap = Decode(kStored[index]);
        }
        return pixmap;
    }

    std::array<QPixmap, kStored.size()> decoded_;
};

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

}  // namespace brennola
