#pragma once

#include "controls/kvlabel.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

// The forms of a day's date, longest first: the locale's long date, the
// same with short day and month names, the short date.
QStringList DateForms(QDate day, const QLocale &locale);

// The day shown above the grid. Where the label is too narrow for the long
// date (a language with long day and month names, a narrow window), it
// shows the longest of the shorter forms that fits; its caption, which
// screen readers read, stays the long date.
class TDateLabel final : public TkvLabel
{
public:
    using TkvLabel::TkvLabel;

    void SetDate(QDate day, const QLocale &locale);

    QString GetDisplayText() const override;

private:
    QStringList m_forms;
};
