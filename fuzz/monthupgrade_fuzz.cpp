// Feeds arbitrary bytes to the month file upgrade as a file of any version:
// a file it brings up to date is UTF-8 with "Version" = "2", and upgrading
// that again changes nothing.

#include "calendar/store/monthupgrade.h"
#include "tools/clock.h"
#include "tools/textcodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkUpgrade(QByteArrayView bytes, const QLocale &locale)
{
    bool upgraded = false;
    const TIniText ini = UpgradeMonthText(bytes, locale, upgraded);
    const QByteArray text = ini.ToBytes();
    if (upgraded && (ini.ReadValue("Infos", "Version") != "2" || !IsValidUtf8(text)))
        std::abort();
    bool again = false;
    const TIniText second = UpgradeMonthText(text, locale, again);
    if (again || second.ToBytes() != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Two-digit years fall within fifty years of today: keep runs repeatable.
    Clock::SetFixedToday(QDate(2026, 6, 15));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Day before month, and month before day with a short year.
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale american(QLocale::English, QLocale::UnitedStates);
    checkUpgrade(bytes, french);
    checkUpgrade(bytes, american);
    return 0;
}
