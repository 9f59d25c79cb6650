#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// A picture as bare pixels: its width and height, then each pixel as
// premultiplied ARGB, all little-endian 32-bit. The build writes the
// pictures a start shows in this form beside their PNG files, so that
// showing them needs no image decoder.
QByteArray PicturePixels(const QImage &picture);
// A null image when the data are no such picture.
QImage ImageFromPixels(QByteArrayView pixels);

// Pictures in this form end with this.
inline constexpr QLatin1StringView PixelsSuffix(".pixels");
