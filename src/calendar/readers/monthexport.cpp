#include "calendar/readers/monthexport.h"

#include "calendar/store/linetext.h"
#include "calendar/month/monthcells.h"
#include "tools/dates.h"
#include "tools/kvtools.h"
#include "tools/textcodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Extension(TExportFormat format)
{
    return format == TExportFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".html");
}

// The locale's full month name, a tab and the four-digit year.
QString MonthTitle(const TMonthLayout &layout, const QLocale &locale)
{
    return locale.standaloneMonthName(layout.Month(), QLocale::LongFormat) + u'\t' +
           QString::number(layout.Year()).rightJustified(4, u'0');
}

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Escaped, each line break a <br>, so that the page keeps the notes' lines.
QString EscapedLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Escaped(text).replace(u'\n', QStringLiteral("<br>"));
}

QStringList HtmlLines(const TMonthCells &cells, const QLocale &locale)
{
    const QString title = Escaped(MonthTitle(cells.Layout(), locale));
    QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<head><meta charset=\"utf-8\">"),
        QStringLiteral("<title>%1</title>").arg(title),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<P ALIGN=CENTER STYLE=\"margin-bottom: 0cm\">%1</P>").arg(title),
        QStringLiteral("<table width=\"100%\" border=\"1\">"),
    };
    const QString rowStart = QStringLiteral("<TR VALIGN=TOP>");
    const QString rowEnd = QStringLiteral("</TR>");
    const QString cellStart = QStringLiteral("<TD WIDTH=14%><P ALIGN=CENTER>");

    lines.append(rowStart);
    for (int col = 1; col <= TMonthLayout::DayColumns; ++col) {
        // The header holds the long name, "|" and the short one.
        const QString longName = cells.CellText(col, 0).section(u'|', 0, 0);
        lines.append(cellStart + Escaped(longName) + QStringLiteral("</P></TD>"));
    }
    lines.append(rowEnd);

    for (int row = 1; row <= TMonthLayout::WeekRows; ++row) {
        lines.append(rowStart);
        for (int col = 1; col <= TMonthLayout::DayColumns; ++col) {
            lines.append(cellStart + Escaped(cells.CellText(col, row)) + QStringLiteral("</P>"));
            lines.append(QStringLiteral("<P ALIGN=LEFT>") + EscapedLines(cells.CellNotes(col, row)) +
                         QStringLiteral("</P></TD>"));
        }
        lines.append(rowEnd);
    }

    lines.append(QStringLiteral("</TABLE>"));
    lines.append(QStringLiteral("</body>"));
    lines.append(QStringLiteral("</html>"));
    return lines;
}

// Standard CSV quoting, so that a note with quotes reads back whole.
QString CsvField(QString text)
{
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QStringList CsvLines(const TMonthCells &cells, const QLocale &locale)
{
    const TMonthLayout &layout = cells.Layout();
    QStringList lines;
    for (int day = 1; day <= layout.DaysInMonth(); ++day) {
        const QString date = FormatShortDate(QDate(layout.Year(), layout.Month(), day), locale);
        lines.append(CsvField(date) + u';' + CsvField(cells.DayNotes(day)));
    }
    return lines;
}

} // namespace

TExportFormat ExportFormatFromIndex(int index)
{
    return index == static_cast<int>(TExportFormat::Csv) ? TExportFormat::Csv : TExportFormat::Html;
}

QString ExportFileName(TExportFormat format, const QString &output, const QString &storageFolder,
                       const QString &applicationName)
{
    if (output.isEmpty())
        return IncludeBackslash(storageFolder) + applicationName + Extension(format);
    // The working folder of a program started from the desktop is nowhere
    // the user would look.
    const QString path = QDir::isRelativePath(output) ? QDir(storageFolder).filePath(output) : output;
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + Extension(format);
}

QStringList BuildExportLines(TExportFormat format, const TMonthLayout &layout, const TMonthIniFile &store,
                             bool showHolidays, const QLocale &locale)
{
    const TMonthCells cells(layout, store, showHolidays, locale);
    return format == TExportFormat::Csv ? CsvLines(cells, locale) : HtmlLines(cells, locale);
}

QByteArray ExportFileContent(TExportFormat format, const QStringList &lines)
{
    const QString text = JoinLinesCrLf(lines);
    return format == TExportFormat::Html ? text.toUtf8() : EncodeLocalText(text);
}
