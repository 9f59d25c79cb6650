#include "controls/pictureiconengine.h"

#include "controls/colors.h"
#include "controls/picturepixels.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// Every picture of ours is a PNG, or bare pixels made from one. Named so,
// and with the probing off, the reader takes Qt's own decoder at once
// instead of loading every image plugin to ask whether it reads the file.
QPixmap ReadPicture(const QString &file)
{
    if (file.endsWith(PixelsSuffix)) {
        QFile pixels(file);
        return pixels.open(QIODevice::ReadOnly) ? QPixmap::fromImage(ImageFromPixels(pixels.readAll())) : QPixmap();
    }
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

TPictureIconEngine::TPictureIconEngine(QMap<int, QString> files, TInk ink)
    : m_files(std::move(files))
    , m_ink(ink)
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
    QPixmap picture = Picture(m_files.value(PictureEdgeFor(std::max(size.width(), size.height()))));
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

QPixmap TPictureIconEngine::Picture(const QString &file) const
{
    const QPalette palette = QApplication::palette();
    const bool inked = m_ink == FollowsTheme && IsDarkPalette(palette);
    const QColor ink = palette.color(QPalette::WindowText);
    const QString key = inked ? file + u'#' + ink.name(QColor::HexArgb) : file;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = ReadPicture(file);
    if (inked) {
        // The glyph's shape (its alpha) filled with the text colour.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(picture.rect(), ink);
    }
    QPixmapCache::insert(key, picture);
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
    return new TPictureIconEngine(m_files, m_ink);
}
