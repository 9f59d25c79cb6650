#pragma once

#include <QImage>
#include <QString>

// A picture as the picture panel holds it: the decoded image and whether it
// is a bitmap. A bitmap is drawn pixel for pixel (cropped when too large)
// and can have a transparent colour; any other graphic (JPEG, PNG, icon) is
// scaled into the room it is given.
class TPicture
{
public:
    TPicture() = default;
    static TPicture FromBitmap(QImage image);
    static TPicture FromGraphic(QImage image);
    // Decodes a file or a resource; a BMP file becomes a bitmap. Raises
    // EFileError naming the file and the cause when it cannot be decoded.
    static TPicture FromFile(const QString &path);

    bool IsEmpty() const { return m_image.isNull(); }
    bool IsBitmap() const { return m_bitmap && !IsEmpty(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &Image() const { return m_image; }

private:
    TPicture(QImage image, bool bitmap);

    QImage m_image;
    bool m_bitmap = false;
};
