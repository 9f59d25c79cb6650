#include "controls/picturepixels.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr qsizetype HeaderSize = 8;
// Far above any picture of ours; a damaged size is refused before any
// memory is taken for it.
constexpr quint32 MaximumEdge = 4096;

} // namespace

QByteArray PicturePixels(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels(HeaderSize + qsizetype(argb.width()) * argb.height() * 4, Qt::Uninitialized);
    char *at = pixels.data();
    qToLittleEndian(quint32(argb.width()), at);
    qToLittleEndian(quint32(argb.height()), at + 4);
    at += HeaderSize;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, at += 4)
            qToLittleEndian(line[x], at);
    }
    return pixels;
}

QImage ImageFromPixels(QByteArrayView pixels)
{
    if (pixels.size() < HeaderSize)
        return {};
    const auto width = qFromLittleEndian<quint32>(pixels.data());
    const auto height = qFromLittleEndian<quint32>(pixels.data() + 4);
    if (width == 0 || height == 0 || width > MaximumEdge || height > MaximumEdge ||
        pixels.size() != HeaderSize + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    const char *at = pixels.data() + HeaderSize;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, at += 4)
            line[x] = qFromLittleEndian<quint32>(at);
    }
    return image;
}
