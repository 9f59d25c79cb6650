#include "app/datelabel.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace {

QString WithShortNames(QString format)
{
    return format.replace(QStringLiteral("dddd"), QStringLiteral("ddd")).replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
}

// The format without its day name and the separator beside it.
QString WithoutDayName(QString format)
{
    static const QRegularExpression dayName(QStringLiteral(",?\\s*d{4}[,.]?\\s*"));
    return format.remove(dayName).trimmed();
}

} // namespace

QStringList DateForms(QDate day, const QLocale &locale)
{
    const QString longFormat = locale.dateFormat(QLocale::LongFormat);
    QStringList forms;
    for (const QString &format : {longFormat, WithShortNames(longFormat), WithoutDayName(longFormat),
                                  WithShortNames(WithoutDayName(longFormat))})
        forms.append(locale.toString(day, format));
    forms.append(locale.toString(day, QLocale::ShortFormat));
    forms.removeDuplicates();
    return forms;
}

void TDateLabel::SetDate(QDate day, const QLocale &locale)
{
    m_forms = DateForms(day, locale);
    SetCaption(m_forms.constFirst());
}

QString TDateLabel::GetDisplayText() const
{
    if (m_forms.isEmpty())
        return TkvLabel::GetDisplayText();
    const QFontMetrics metrics(font());
    // The caption is drawn between two spaces, its shadow beside it.
    const int room = contentsRect().width() - ShadowX();
    for (const QString &form : m_forms) {
        if (metrics.horizontalAdvance(u' ' + form + u' ') <= room)
            return form;
    }
    return m_forms.constLast();
}
