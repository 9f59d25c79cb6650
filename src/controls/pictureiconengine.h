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
    enum TInk
    {
        // The pictures show as drawn.
        AsDrawn,
        // A one-colour glyph: under a dark theme it is shown in the
        // palette's text colour, as its drawn colour would not stand out.
        FollowsTheme
    };

    // The files by the edge of their square picture, in pixels.
    explicit TPictureIconEngine(QMap<int, QString> files, TInk ink = AsDrawn);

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
    QPixmap Picture(const QString &file) const;

    QMap<int, QString> m_files;
    TInk m_ink;
};
