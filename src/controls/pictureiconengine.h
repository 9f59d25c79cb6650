#pragma once

#include <QIconEngine>
#include <QMap>
#include <QString>

// An icon drawn from picture files of several sizes, each read only when a
// size near it is first asked for: Qt's own file icons decode every file
// as soon as it is added, which slows the start of the program down.
class TPictureIconEngine final : public QIconEngine
{
public:
    // The files by the edge of their square picture, in pixels.
    explicit TPictureIconEngine(QMap<int, QString> files);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    // The smallest picture at least as large as the edge, else the largest.
    int PictureEdgeFor(int edge) const;

    QMap<int, QString> m_files;
};
