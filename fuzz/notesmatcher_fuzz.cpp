// Feeds arbitrary bytes to the search's matcher: the first line is the
// text, the rest a day's notes as a month file holds them. Whether the
// notes match, and whether the same bytes as a file may hold the text,
// must be what the general way finds: the locale's upper case of the day
// as the store decodes it, holding the locale's upper case of the text.

#include "calendar/readers/notesmatcher.h"
#include "calendar/store/monthinifile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0)
        return 0;
    const QString text = QString::fromUtf8(bytes.first(lineEnd));
    const QByteArrayView notes = bytes.sliced(lineEnd + 1);
    // No NUL is typed into the search box, and no notes hold one.
    if (text.isEmpty() || text.contains(QChar(0)) || notes.contains('\0'))
        return 0;
    static const QLocale locale(QLocale::French, QLocale::France);
    const bool expected = locale.toUpper(DecodeDayData(notes)).contains(locale.toUpper(text));
    TNotesMatcher matcher(text, locale);
    if (matcher.Matches(notes) != expected)
        std::abort();
    if (expected && !TNotesMatcher(text, locale).MayBeIn(notes))
        std::abort();
    return 0;
}
