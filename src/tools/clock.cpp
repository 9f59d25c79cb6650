#include "tools/clock.h"

namespace {

QDate &fixedToday()
{
    static QDate date;
    return date;
}

} // namespace

QDate Clock::Today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void Clock::SetFixedToday(const QDate &date)
{
    fixedToday() = date;
}
