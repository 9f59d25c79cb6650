#include "controls/colors.h"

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
