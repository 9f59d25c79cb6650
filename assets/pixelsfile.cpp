// Writes a picture as bare pixels (controls/picturepixels.h), for the
// pictures a start shows.
//
//   pixelsfile <picture> <pixels file>
#include "controls/picturepixels.h"

#include <QFile>
#include <QImageReader>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pixelsfile <picture> <pixels file>\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "pixelsfile: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(PicturePixels(picture)) < 0 || !out.flush()) {
        std::fprintf(stderr, "pixelsfile: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
