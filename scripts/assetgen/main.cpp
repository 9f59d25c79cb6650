// Draws Diarix's artwork. Everything is plain geometry (no fonts), so the
// output is the same on every machine.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

const QColor Slate(0x3b, 0x4a, 0x5a);
const QColor Blue(0x2f, 0x5d, 0x8a);
const QColor Red(0xc8, 0x46, 0x3d);
const QColor Green(0x3f, 0x8f, 0x4f);
const QColor Paper(0xfb, 0xfc, 0xfd);
const QColor Cell(0xd6, 0xe2, 0xee);
const QColor Olive(0x8a, 0xa3, 0x3c);

QString OutputFolder;

void Save(const QImage &image, const QString &name, int quality = -1)
{
    const QString path = QDir(OutputFolder).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// --- Program icon: a desk calendar page with a red header, two binder rings
// and a grid of days, one of them marked. Drawn in a 256 unit square.

struct TIconShapes
{
    QRectF page{24, 40, 208, 192};
    QRectF header{24, 40, 208, 56};
    QRectF rings[2] = {{70, 20, 20, 48}, {166, 20, 20, 48}};
    int columns = 4;
    int rows = 3;
    QRectF grid{48, 116, 160, 96};
    int marked = 6;
};

TIconShapes IconShapesFor(int size)
{
    TIconShapes shapes;
    if (size < 32) {
        // Small sizes keep fewer, larger cells so they stay readable.
        shapes.page = {16, 36, 224, 204};
        shapes.header = {16, 36, 224, 64};
        shapes.rings[0] = {64, 8, 32, 56};
        shapes.rings[1] = {160, 8, 32, 56};
        shapes.columns = 3;
        shapes.rows = 2;
        shapes.grid = {40, 120, 176, 96};
        shapes.marked = 4;
    }
    return shapes;
}

QList<QRectF> GridCells(const TIconShapes &shapes)
{
    QList<QRectF> cells;
    const double gap = shapes.grid.width() / (shapes.columns * 5.0);
    const double cellW = (shapes.grid.width() - gap * (shapes.columns - 1)) / shapes.columns;
    const double cellH = (shapes.grid.height() - gap * (shapes.rows - 1)) / shapes.rows;
    for (int row = 0; row < shapes.rows; ++row)
        for (int column = 0; column < shapes.columns; ++column)
            cells.append(QRectF(shapes.grid.left() + column * (cellW + gap), shapes.grid.top() + row * (cellH + gap),
                                cellW, cellH));
    return cells;
}

QImage ProgramIcon(int size)
{
    const TIconShapes shapes = IconShapesFor(size);
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    const double radius = 28;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Paper);
    painter.drawRoundedRect(shapes.page, radius, radius);
    QPainterPath header;
    header.addRoundedRect(shapes.page, radius, radius);
    QPainterPath band;
    band.addRect(shapes.header);
    painter.setBrush(Red);
    painter.drawPath(header.intersected(band));
    painter.setBrush(QPen(Slate).color());
    painter.setPen(QPen(Slate, 10));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shapes.page.adjusted(5, 5, -5, -5), radius - 5, radius - 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Slate);
    for (const QRectF &ring : shapes.rings)
        painter.drawRoundedRect(ring, ring.width() / 2, ring.width() / 2);
    const QList<QRectF> cells = GridCells(shapes);
    for (int i = 0; i < cells.size(); ++i) {
        painter.setBrush(i == shapes.marked ? Red : Cell);
        painter.drawRoundedRect(cells[i], 6, 6);
    }
    return image;
}

QString SvgColor(const QColor &color)
{
    return color.name();
}

void SaveIconSvg()
{
    const TIconShapes shapes = IconShapesFor(256);
    QString svg;
    QTextStream out(&svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    out << "<g stroke=\"none\">\n";
    const QRectF &p = shapes.page;
    out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"28\" fill=\"%5\"/>\n")
               .arg(p.x())
               .arg(p.y())
               .arg(p.width())
               .arg(p.height())
               .arg(SvgColor(Paper));
    // The header: the top of the page with its two rounded corners.
    const QRectF &h = shapes.header;
    out << QStringLiteral("  <path d=\"M %1 %2 a 28 28 0 0 1 28 -28 h %3 a 28 28 0 0 1 28 28 v %4 h %5 z\" "
                          "fill=\"%6\"/>\n")
               .arg(h.x())
               .arg(h.y() + 28)
               .arg(h.width() - 56)
               .arg(h.height() - 28)
               .arg(-h.width())
               .arg(SvgColor(Red));
    out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"23\" fill=\"none\" stroke=\"%5\" "
                          "stroke-width=\"10\"/>\n")
               .arg(p.x() + 5)
               .arg(p.y() + 5)
               .arg(p.width() - 10)
               .arg(p.height() - 10)
               .arg(SvgColor(Slate));
    for (const QRectF &ring : shapes.rings)
        out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                   .arg(ring.x())
                   .arg(ring.y())
                   .arg(ring.width())
                   .arg(ring.height())
                   .arg(ring.width() / 2)
                   .arg(SvgColor(Slate));
    const QList<QRectF> cells = GridCells(shapes);
    for (int i = 0; i < cells.size(); ++i)
        out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"6\" fill=\"%5\"/>\n")
                   .arg(cells[i].x())
                   .arg(cells[i].y())
                   .arg(cells[i].width())
                   .arg(cells[i].height())
                   .arg(SvgColor(i == shapes.marked ? Red : Cell));
    out << "</g>\n</svg>\n";
    out.flush();
    QFile file(QDir(OutputFolder).filePath(QStringLiteral("icons/diarix.svg")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the SVG icon\n");
        std::exit(1);
    }
}

// --- Logo: a blue disc with a white day page and an olive leaf, on a
// transparent ground.

QImage Logo(int scale)
{
    QImage image = Canvas(66 * scale, 66 * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blue);
    painter.drawEllipse(QRectF(2, 2, 62, 62));
    painter.setBrush(Paper);
    painter.drawRoundedRect(QRectF(19, 17, 28, 32), 4, 4);
    painter.setBrush(Red);
    painter.drawRect(QRectF(19, 17, 28, 8));
    QPainterPath leaf;
    leaf.moveTo(30, 46);
    leaf.cubicTo(30, 34, 40, 28, 52, 28);
    leaf.cubicTo(52, 40, 42, 46, 30, 46);
    painter.setBrush(Olive);
    painter.drawPath(leaf);
    painter.setPen(QPen(Paper, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(33, 43), QPointF(47, 32));
    return image;
}

// --- Dialog bar: a quiet strip behind the OK and Cancel buttons, in a
// light and a dark version for the two kinds of theme.

struct TBarColors
{
    QColor top;
    QColor bottom;
    QColor wave;
    QColor edge;
};

const TBarColors LightBar{QColor(0xf5, 0xf8, 0xfb), QColor(0xdc, 0xe5, 0xef), QColor(0x2f, 0x5d, 0x8a, 70),
                          QColor(0xb9, 0xc7, 0xd6)};
const TBarColors DarkBar{QColor(0x3a, 0x3f, 0x45), QColor(0x2a, 0x2e, 0x33), QColor(0x7f, 0xa8, 0xd0, 60),
                         QColor(0x55, 0x5c, 0x64)};

QImage DialogBar(const TBarColors &colors)
{
    QImage image(814, 47, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 47);
    ground.setColorAt(0, colors.top);
    ground.setColorAt(1, colors.bottom);
    painter.fillRect(image.rect(), ground);
    QLinearGradient wave(0, 0, 814, 0);
    QColor clear = colors.wave;
    clear.setAlpha(0);
    wave.setColorAt(0, colors.wave);
    wave.setColorAt(0.55, clear);
    QPainterPath band;
    band.moveTo(0, 30);
    band.cubicTo(200, 12, 420, 52, 814, 26);
    band.lineTo(814, 47);
    band.lineTo(0, 47);
    band.closeSubpath();
    painter.fillPath(band, wave);
    painter.fillRect(QRect(0, 0, 814, 1), colors.edge);
    return image;
}

// --- Button glyphs, drawn in a 16 unit square.

using TGlyph = std::function<void(QPainter &)>;

QPen Stroke(const QColor &color, double width = 1.6)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Chevron(QPainter &painter, double tipX, bool pointsLeft)
{
    const double back = pointsLeft ? tipX + 4 : tipX - 4;
    painter.drawPolyline(QPolygonF({QPointF(back, 4), QPointF(tipX, 8), QPointF(back, 12)}));
}

void Lens(QPainter &painter)
{
    painter.setPen(Stroke(Slate));
    painter.drawEllipse(QPointF(6.5, 7.5), 3.8, 3.8);
    painter.setPen(Stroke(Slate, 2.2));
    painter.drawLine(QPointF(9.4, 10.4), QPointF(12.5, 13.5));
}

// A small filled arrow: one day back or ahead.
void DayArrow(QPainter &painter, bool pointsLeft)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Slate);
    const double tip = pointsLeft ? 5.5 : 10.5;
    const double back = pointsLeft ? 10.5 : 5.5;
    painter.drawPolygon(QPolygonF({QPointF(back, 4.5), QPointF(tip, 8), QPointF(back, 11.5)}));
}

void Magnifier(QPainter &painter)
{
    Lens(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blue);
    painter.drawPolygon(QPolygonF({QPointF(11.5, 1.8), QPointF(15, 4.5), QPointF(11.5, 7.2)}));
}

void Page(QPainter &painter)
{
    painter.setPen(Stroke(Slate, 1.2));
    painter.setBrush(Paper);
    painter.drawPolygon(
        QPolygonF({QPointF(3, 1.5), QPointF(9.5, 1.5), QPointF(13, 5), QPointF(13, 14.5), QPointF(3, 14.5)}));
    painter.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 5), QPointF(13, 5)}));
}

const QList<QPair<QString, TGlyph>> &Glyphs()
{
    static const QList<QPair<QString, TGlyph>> glyphs = {
        {QStringLiteral("ok"),
         [](QPainter &p) {
             p.setPen(Stroke(Green, 2.2));
             p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
         }},
        {QStringLiteral("cancel"),
         [](QPainter &p) {
             p.setPen(Stroke(Red, 2.2));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }},
        {QStringLiteral("previousday"),
         [](QPainter &p) {
             DayArrow(p, true);
         }},
        {QStringLiteral("nextday"),
         [](QPainter &p) {
             DayArrow(p, false);
         }},
        {QStringLiteral("previousmonth"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 2));
             Chevron(p, 6, true);
         }},
        {QStringLiteral("nextmonth"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 2));
             Chevron(p, 10, false);
         }},
        {QStringLiteral("previousyear"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 2));
             Chevron(p, 3, true);
             Chevron(p, 8.5, true);
         }},
        {QStringLiteral("nextyear"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 2));
             Chevron(p, 7.5, false);
             Chevron(p, 13, false);
         }},
        {QStringLiteral("search"),
         [](QPainter &p) {
             Lens(p);
         }},
        {QStringLiteral("searchforward"),
         [](QPainter &p) {
             Magnifier(p);
         }},
        {QStringLiteral("searchbackward"),
         [](QPainter &p) {
             // The same magnifier, looking the other way.
             p.translate(16, 0);
             p.scale(-1, 1);
             Magnifier(p);
         }},
        {QStringLiteral("parameters"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 1.4));
             for (double y : {4.0, 8.0, 12.0})
                 p.drawLine(QPointF(2, y), QPointF(14, y));
             p.setPen(Stroke(Slate, 1.2));
             p.setBrush(Paper);
             const QPointF knobs[] = {{10, 4}, {5, 8}, {11, 12}};
             for (const QPointF &knob : knobs)
                 p.drawEllipse(knob, 1.9, 1.9);
         }},
        {QStringLiteral("menu"),
         [](QPainter &p) {
             p.setPen(Stroke(Slate, 1.8));
             for (double y : {4.0, 8.0, 12.0})
                 p.drawLine(QPointF(3, y), QPointF(13, y));
         }},
        {QStringLiteral("report"),
         [](QPainter &p) {
             Page(p);
             p.setPen(Qt::NoPen);
             p.setBrush(Blue);
             p.drawRect(QRectF(5, 9, 1.8, 4));
             p.drawRect(QRectF(7.6, 6.5, 1.8, 6.5));
             p.setBrush(Red);
             p.drawRect(QRectF(10.2, 8, 1.8, 5));
         }},
        {QStringLiteral("export"),
         [](QPainter &p) {
             Page(p);
             p.setPen(Stroke(Blue, 1.8));
             p.drawLine(QPointF(6, 10), QPointF(14, 10));
             p.drawPolyline(QPolygonF({QPointF(11.5, 7.5), QPointF(14.2, 10), QPointF(11.5, 12.5)}));
         }},
    };
    return glyphs;
}

QImage Glyph(const TGlyph &draw, int size)
{
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <assets folder>\n");
        return 2;
    }
    OutputFolder = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        Save(ProgramIcon(size), QStringLiteral("icons/diarix-%1.png").arg(size));
    SaveIconSvg();
    Save(Logo(1), QStringLiteral("pictures/logo.png"));
    Save(Logo(2), QStringLiteral("pictures/logo@2x.png"));
    Save(DialogBar(LightBar), QStringLiteral("pictures/dialogbar.jpg"), 92);
    Save(DialogBar(DarkBar), QStringLiteral("pictures/dialogbar-dark.jpg"), 92);
    for (const auto &[name, draw] : Glyphs()) {
        Save(Glyph(draw, 16), QStringLiteral("buttons/%1.png").arg(name));
        Save(Glyph(draw, 32), QStringLiteral("buttons/%1@2x.png").arg(name));
    }
    return 0;
}
