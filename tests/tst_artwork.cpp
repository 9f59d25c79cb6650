#include "controls/artwork.h"
#include "controls/picturepixels.h"
#include "testsupport.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

using namespace Qt::StringLiterals;

// The pictures the windows rely on are compiled in, decode, and have the
// sizes the windows are laid out for.
class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void jpegDecoderIsThere() { QVERIFY(QImageReader::supportedImageFormats().contains("jpeg")); }

    void picturesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("dialog bar") << DialogBarPicturePath() << QSize(814, 47) << QByteArray("jpeg");
        QTest::newRow("dark dialog bar") << DarkDialogBarPicturePath() << QSize(814, 47) << QByteArray("jpeg");
        QTest::newRow("logo") << LogoPicturePath() << QSize(66, 66) << QByteArray("png");
    }

    // At a device pixel ratio of 2 the logo is the one drawn at twice the
    // size, so that it keeps its 66 pixels on screen and stays sharp.
    void logoHasADoubleSizeVersion()
    {
        const QPixmap normal = LogoPicture(1.0);
        const QPixmap large = LogoPicture(2.0);
        QCOMPARE(normal.size(), QSize(66, 66));
        QCOMPARE(large.size(), QSize(132, 132));
        QCOMPARE(large.deviceIndependentSize(), QSizeF(66, 66));
    }

    void picturesHaveTheirSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
    }

    void iconsComeInEverySize()
    {
        const QIcon icon = ProgramIcon();
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
        for (TButtonGlyph glyph :
             {TButtonGlyph::Ok, TButtonGlyph::Cancel, TButtonGlyph::PreviousDay, TButtonGlyph::NextDay,
              TButtonGlyph::PreviousMonth, TButtonGlyph::NextMonth, TButtonGlyph::PreviousYear, TButtonGlyph::NextYear,
              TButtonGlyph::Search, TButtonGlyph::SearchForward, TButtonGlyph::SearchBackward, TButtonGlyph::Parameters,
              TButtonGlyph::Report, TButtonGlyph::Export, TButtonGlyph::Menu}) {
            const QIcon button = ButtonIcon(glyph);
            QCOMPARE(button.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
            QVERIFY(!button.pixmap(16).toImage().isNull());
        }
    }

    // The glyphs and the window icon a start shows come as bare pixels
    // made from their PNG files at build time: the same pictures.
    void picturesInPixelsAreTheirPngs()
    {
        for (const QString &name : {u"buttons/menu"_s, u"buttons/nextyear@2x"_s, u"icons/diarix-64"_s}) {
            QFile pixels(u":/"_s + name + PixelsSuffix);
            QVERIFY2(pixels.open(QIODevice::ReadOnly), qPrintable(name));
            const QImage fromPixels = ImageFromPixels(pixels.readAll());
            const QImage fromPng = QImage(u":/"_s + name + u".png"_s).convertToFormat(fromPixels.format());
            QVERIFY2(!fromPixels.isNull() && fromPixels == fromPng, qPrintable(name));
        }
        QCOMPARE(WindowIcon().pixmap(WindowIconSize).size(), QSize(WindowIconSize, WindowIconSize));
    }

    void damagedPixelsGiveNoPicture()
    {
        QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(10, 20, 30, 128));
        const QByteArray pixels = PicturePixels(picture);
        QCOMPARE(ImageFromPixels(pixels), picture);
        QByteArray hugeEdge = pixels;
        hugeEdge[3] = char(0x7f);
        for (const QByteArray &damaged : {pixels.chopped(1), pixels + 'x', QByteArray("\3\0\0"), hugeEdge})
            QVERIFY(ImageFromPixels(damaged).isNull());
    }

private:
    TestHome m_home;
};

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
