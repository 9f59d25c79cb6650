// Feeds arbitrary bytes to the mark report's reader as the file of March
// 2024: every day's holiday and field marks must be what the store's own
// lookup in the same text finds, once it has converted a text of an
// earlier layout.

#include "calendar/readers/monthmarks.h"
#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const TMarkKeys keys;
    TMonthMarks marks(2024, 3, keys);
    static const QLocale locale(QLocale::French, QLocale::France);
    marks.Read(bytes, locale);
    bool upgraded = false;
    const TIniText store = UpgradeMonthText(bytes, locale, upgraded);
    for (int day = 1; day <= 31; ++day) {
        const QByteArray section = DaySectionName(EncodeDate(2024, 3, day));
        for (const auto &[mark, key] :
             {std::pair{TMarkKeys::Holiday, HolidayKey.toByteArray()}, std::pair{TMarkKeys::Field1, FieldKey(1)},
              std::pair{TMarkKeys::Field2, FieldKey(2)}}) {
            if (marks.IsSet(day, mark) != (store.ReadValue(section, key) == "1"))
                std::abort();
        }
    }
    return 0;
}
