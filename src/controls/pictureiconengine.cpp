#include "controls/pictureiconengine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// Every picture of ours is a PNG. Named so, and with the probing off, the
// reader takes Qt's own decoder at once instead of loading every image
// plugin to ask whether it reads the file.
QPixmap ReadPicture(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

TPictureIconEngine::TPictureIconEngine(QMap<int, QString> files)
    : m_files(std::move(files))
{}

int TPictureIconEngine::PictureEdgeFor(int edge) const
{
    const auto fitting = m_files.lowerBound(edge);
    return fitting != m_files.end() ? fitting.key() : m_files.lastKey();
}

void TPictureIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device()->devicePixelRatioF();
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QSize TPictureIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (m_files.isEmpty())
        return {};
    const int edge =
        std::min(PictureEdgeFor(std::max(size.width(), size.height())), std::min(size.width(), size.height()));
    return {edge, edge};
}

QPixmap TPictureIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (m_files.isEmpty() || size.isEmpty())
        return {};
    const QString &file = m_files.value(PictureEdgeFor(std::max(size.width(), size.height())));
    QPixmap picture;
    if (!QPixmapCache::find(file, &picture)) {
        picture = ReadPicture(file);
        QPixmapCache::insert(file, picture);
    }
    const QSize shown = actualSize(size, mode, state);
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
}

QPixmap TPictureIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    QPixmap picture = pixmap(size * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QList<QSize> TPictureIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (int edge : m_files.keys())
        sizes.append(QSize(edge, edge));
    return sizes;
}

QString TPictureIconEngine::key() const
{
    return QStringLiteral("TPictureIconEngine");
}

QIconEngine *TPictureIconEngine::clone() const
{
    return new TPictureIconEngine(m_files);
}
