#include "controls/colors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 SystemColorFlag = 0xFF000000u;

QPalette::ColorRole SystemColorRole(quint32 index)
{
    switch (index) {
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ToQColor(TColor color, const QPalette &palette)
{
    const auto value = quint32(color);
    if ((value & SystemColorFlag) == SystemColorFlag)
        return palette.color(SystemColorRole(value & ~SystemColorFlag));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TColor FromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return TColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

namespace {

double RelativeLuminance(const QColor &color)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor &first, const QColor &second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableTextColor(const QColor &background, const QColor &preferred)
{
    constexpr double ReadableContrast = 4.5;
    if (preferred.isValid() && ContrastRatio(background, preferred) >= ReadableContrast)
        return preferred;
    // One of the two always reaches 4.5:1: the worst background, a middle
    // grey, still gives 4.6:1 against black.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

bool IsDarkPalette(const QPalette &palette)
{
    return RelativeLuminance(palette.color(QPalette::Window)) < RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor Mixed(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    // Whole 8-bit channels, as drawn.
    const auto channel = [share](int x, int y) {
        return qRound(x + (y - x) * share);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor Legible(const QColor &colour, const QColor &background, const QColor &fallback, double ratio)
{
    for (int step = 0; step < 10; ++step) {
        const QColor mixed = Mixed(colour, fallback, step / 10.0);
        if (ContrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return fallback.toRgb();
}

QColor EdgeColor(const QColor &fill, const QColor &background)
{
    constexpr double NonTextContrast = 3.0;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor farther = ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
    return Legible(fill, background, farther, NonTextContrast);
}

QColor ShadowColor(const QColor &background)
{
    // A darker shade of what the text stands on, in light and dark themes
    // alike, just dark enough to be seen: fainter than the text, so that it
    // never reads as a second copy.
    constexpr double ShadowContrast = 1.5;
    return Legible(background, background, Qt::black, ShadowContrast);
}
