// Feeds arbitrary bytes to the holiday rule reader as the text of a rule
// file: every line must give a date in range, no date or the date error,
// and the check for typing mistakes must come back.

#include "calendar/holidays/holidayrulefile.h"
#include "calendar/holidays/holidayrules.h"
#include "tools/errors.h"
#include "tools/textcodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first two bytes choose the year, so that the corners of the date
    // range get their share.
    const int year = size >= 2 ? 1 + (data[0] << 8 | data[1]) % 9999 : 2026;
    for (const QString &line : SplitRuleFileLines(DecodeLocalText(bytes))) {
        const std::optional<THolidayRule> rule = ParseHolidayRuleLine(line);
        if (!rule)
            continue;
        // The year-free check walks the same text and must stand anything.
        (void)HolidayRuleFault(rule->Expression);
        try {
            const TDateTime date = EvaluateHolidayRule(rule->Expression, year);
            if (date < -693593 || date > LastDayNumber)
                std::abort();
        } catch (const EConvertError &) {
        }
    }
    return 0;
}
