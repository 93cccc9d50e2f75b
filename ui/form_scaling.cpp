#include "form_scaling.h"

#include <algorithm>
#include <cstdint>

namespace brennola {

int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    // Adding half the divisor before truncating rounds halves up in magnitude,
    // which is away from zero once the sign is put back.
    const std::int64_t rounded = (2 * magnitude + denominator) / (2 * std::int64_t{denominator});
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

int FontPixelsForPoints(int points, int pixelsPerInch) {
    return MulDivRounded(points, pixelsPerInch, 72);
}

int FontPixelsForScreen(int storedPixels, int screenPixelsPerInch, int storedPixelsPerInch) {
    if (screenPixelsPerInch == storedPixelsPerInch) {
        return storedPixels;
    }
    return MulDivRounded(storedPixels, screenPixelsPerInch, storedPixelsPerInch);
}

int BoxHeightForText(int textHeight) {
    return textHeight + 8;
}

FormBox ScaleForm(const FormBox& stored, int textHeight, int storedTextHeight) {
    if (textHeight == storedTextHeight) {
        return stored;
    }
    const auto scale = [&](int value) {
        return MulDivRounded(value, textHeight, storedTextHeight);
    };
    FormBox scaled;
    scaled.client = QSize(scale(stored.client.width()), scale(stored.client.height()));
    scaled.controls.reserve(stored.controls.size());
    for (const ControlBox& control : stored.controls) {
        const QRect& g = control.geometry;
        const int left = scale(g.x());
        const int top = scale(g.y());
        // Scaling the far edges rather than the extents keeps neighbours that
        // touched touching and keeps rounding from opening or closing gaps.
        const int width = scale(g.x() + g.width()) - left;
        const int height =
            control.heightFromFont ? BoxHeightForText(textHeight) : scale(g.y() + g.height()) - top;
        ControlBox result = control;
        result.geometry = QRect(left, top, width, height);
        scaled.controls.push_back(result);
    }
    return scaled;
}

QPoint CentredOrigin(const QRect& screen, const QSize& window) {
    // Integer division truncates toward zero, so a difference of -1 gives 0
    // before the clamp and never -1.
    const int x = std::max(0, (screen.width() - window.width()) / 2);
    const int y = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(x, y);
}

}  // namespace brennola
