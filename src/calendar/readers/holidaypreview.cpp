#include "calendar/readers/holidaypreview.h"

#include "calendar/store/monthinifile.h"

#include <QDir>
#include <QFileInfo>

THolidayPreview HolidayPreview(const QString &ruleFile, int year)
{
    if (ruleFile.isEmpty())
        return {};
    if (!QFileInfo::exists(ruleFile))
        return {{QStringLiteral("The rule file \"%1\" does not exist.").arg(QDir::toNativeSeparators(ruleFile))}, {}};

    // A store of its own, so that the list is built exactly as the calendar
    // builds it; it opens no month and writes nothing.
    TMonthIniFile store{QString()};
    store.JoursFeries = true;
    store.JoursFeriesDefaut = false;
    store.JoursFerieFile = ruleFile;
    store.BuildHolidayList(year);
    QStringList lines;
    store.ListHolidays(lines);

    const QList<THolidayRuleError> &errors = store.Holidays()->Errors();
    if (!lines.isEmpty() && !errors.isEmpty())
        lines.append(QString());
    for (const THolidayRuleError &error : errors) {
        if (error.LineNumber == 0)
            lines.append(error.Message);
        else
            lines.append(
                QStringLiteral("Line %1 left out (%2): %3").arg(error.LineNumber).arg(error.Message, error.LineText));
    }
    QString warning;
    if (!errors.isEmpty()) {
        const THolidayRuleError &first = errors.first();
        warning = first.LineNumber == 0 ? first.Message
                  : errors.size() == 1
                      ? QStringLiteral("1 line left out: line %1, %2.").arg(first.LineNumber).arg(first.Message)
                      : QStringLiteral("%1 lines left out; the first is line %2, %3.")
                            .arg(errors.size())
                            .arg(first.LineNumber)
                            .arg(first.Message);
    }
    return {lines, warning};
}
