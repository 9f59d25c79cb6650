#include "controls/artwork.h"
#include "testsupport.h"

#include <QImageReader>
#include <QTest>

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

private:
    TestHome m_home;
};

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
