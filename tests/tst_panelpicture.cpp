#include "controls/artwork.h"
#include "controls/kvpanelpicture.h"
#include "testsupport.h"
#include "tools/errors.h"

#include <QTest>

namespace {

const QColor PanelColour(255, 0, 255);
const QColor PictureColour(0, 160, 0);

TPicture SolidPicture(QSize size, bool bitmap)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(PictureColour);
    return bitmap ? TPicture::FromBitmap(image) : TPicture::FromGraphic(image);
}

// A panel in an unmistakable colour.
void MakePlain(TkvPanelPicture &panel, QSize size)
{
    panel.SetColor(PanelColour);
    panel.resize(size);
}

QRect PixelsOf(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestPanelPicture : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsPlaced_data()
    {
        QTest::addColumn<bool>("bitmap");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("panelSize");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("alignmentVert");
        QTest::addColumn<QRect>("drawn");

        QTest::newRow("larger graphic is squeezed into the bar")
            << false << QSize(814, 47) << QSize(322, 40) << int(taCenter) << int(tvaTopJustify) << QRect(0, 0, 322, 40);
        QTest::newRow("larger bitmap is cropped") << true << QSize(814, 47) << QSize(322, 40) << int(taRightJustify)
                                                  << int(tvaBottomJustify) << QRect(0, 0, 322, 40);
        QTest::newRow("smaller bitmap centred at the top") << true << QSize(100, 50) << QSize(400, 400)
                                                           << int(taCenter) << int(tvaTopJustify)
                                                           << QRect(150, 0, 100, 50);
        QTest::newRow("smaller bitmap bottom right") << true << QSize(100, 50) << QSize(400, 400) << int(taRightJustify)
                                                     << int(tvaBottomJustify) << QRect(300, 350, 100, 50);
    }

    void pictureIsPlaced()
    {
        QFETCH(bool, bitmap);
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, panelSize);
        QFETCH(int, alignment);
        QFETCH(int, alignmentVert);
        QFETCH(QRect, drawn);
        TkvPanelPicture panel;
        MakePlain(panel, panelSize);
        panel.SetPicture(SolidPicture(pictureSize, bitmap));
        panel.SetAlignment(TAlignment(alignment));
        panel.SetAlignmentVert(TVAlignment(alignmentVert));
        QCOMPARE(PixelsOf(panel.grab().toImage(), PictureColour), drawn);
    }

    void dialogBarJpegIsSqueezedAndItsBitmapCropped()
    {
        const TPicture jpeg = TPicture::FromFile(DialogBarPicturePath());
        QVERIFY(!jpeg.IsBitmap());
        TkvPanelPicture squeezed;
        MakePlain(squeezed, QSize(322, 40));
        squeezed.SetPicture(jpeg);
        const QImage bar = squeezed.grab().toImage();
        QVERIFY(PixelsOf(bar, PanelColour).isEmpty());
        // The right end of the strip shows at the right end of the bar.
        const QColor farRight = jpeg.Image().pixelColor(813, 30);
        QVERIFY(qAbs(bar.pixelColor(321, 26).lightness() - farRight.lightness()) < 12);

        TkvPanelPicture cropped;
        MakePlain(cropped, QSize(322, 40));
        cropped.SetPicture(TPicture::FromBitmap(jpeg.Image()));
        QCOMPARE(cropped.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 jpeg.Image().copy(0, 0, 322, 40).convertToFormat(QImage::Format_RGB32));
    }

    void onlyAParentedBitmapIsTransparent()
    {
        QWidget parent;
        TkvPanelPicture panel(&parent);
        MakePlain(panel, QSize(20, 10));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.fill(PictureColour);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixelColor(x, y, Qt::white);

        panel.SetPicture(TPicture::FromGraphic(image));
        panel.SetTransparent(true);
        QVERIFY(!panel.Transparent());

        panel.SetPicture(TPicture::FromBitmap(image));
        panel.SetTransparent(true);
        QVERIFY(panel.Transparent());
        const QImage shown = panel.grab().toImage();
        QCOMPARE(PixelsOf(shown, PanelColour), QRect(0, 0, 10, 10));
        QCOMPARE(PixelsOf(shown, PictureColour), QRect(10, 0, 10, 10));

        TkvPanelPicture orphan;
        orphan.SetPicture(TPicture::FromBitmap(image));
        orphan.SetTransparent(true);
        QVERIFY(!orphan.Transparent());
    }

    void autoSizeTakesThePictureSize()
    {
        TkvPanelPicture panel;
        panel.setGeometry(5, 6, 70, 30);
        panel.SetAutoSize(true);
        QCOMPARE(panel.geometry(), QRect(5, 6, 70, 30));
        panel.SetPicture(SolidPicture(QSize(40, 20), true));
        QCOMPARE(panel.geometry(), QRect(5, 6, 40, 20));
    }

    void unreadablePictureNamesTheFile()
    {
        const QString path = m_home.path() + QStringLiteral("/broken.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        try {
            TPicture::FromFile(path);
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }

private:
    TestHome m_home;
};

QTEST_MAIN(TestPanelPicture)
#include "tst_panelpicture.moc"
