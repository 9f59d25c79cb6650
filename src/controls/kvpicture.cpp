#include "controls/kvpicture.h"

#include "tools/errors.h"

#include <QCoreApplication>
#include <QImageReader>

TPicture::TPicture(QImage image, bool bitmap)
    : m_image(std::move(image))
    , m_bitmap(bitmap)
{}

TPicture TPicture::FromBitmap(QImage image)
{
    return TPicture(std::move(image), true);
}

TPicture TPicture::FromGraphic(QImage image)
{
    return TPicture(std::move(image), false);
}

TPicture TPicture::FromFile(const QString &path)
{
    QImageReader reader(path);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        throw EFileError(
            QCoreApplication::translate("TPicture", "Cannot read the picture %1: %2").arg(path, reader.errorString()));
    return TPicture(std::move(image), format == "bmp");
}
