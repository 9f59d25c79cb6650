#include "calendar/notelines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

QStringList WrappedNoteLines(const QString &notes, const QFont &font, qreal width, QPaintDevice *device)
{
    QStringList lines;
    const QStringList paragraphs = QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString text = paragraph.mid(line.textStart(), line.textLength());
            while (text.endsWith(u' '))
                text.chop(1);
            lines.append(text);
        }
        layout.endLayout();
    }
    // Blank lines at the end show nothing and need no ellipsis.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList FittedNoteLines(const QString &notes, const QFont &font, QSizeF box, QPaintDevice *device, bool *complete)
{
    if (complete)
        *complete = true;
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    const QFontMetricsF metrics(font, device);
    QStringList lines = WrappedNoteLines(notes, font, box.width(), device);
    const qsizetype fitting = std::max(1, int(box.height() / metrics.lineSpacing()));
    if (lines.size() <= fitting)
        return lines;
    if (complete)
        *complete = false;
    const QString rest = lines.mid(fitting - 1).join(u' ');
    lines.resize(fitting);
    lines.last() = metrics.elidedText(rest + QStringLiteral(" \u2026"), Qt::ElideRight, box.width());
    return lines;
}
