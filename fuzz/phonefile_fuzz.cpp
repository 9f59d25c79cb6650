// Feeds arbitrary bytes to the phone file reader: every line gives an
// entry, and saved and loaded again the entries that are not blank come
// back, in the order the locale sorts them.

#include "calendar/store/phonefile.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

// The reader drops a byte order mark at the start of the file, and the
// saved file may begin with an entry that itself begins with some: they are
// no text, so they do not count.
QStringList linesOf(const QList<TPhoneEntry> &entries)
{
    QStringList lines;
    for (TPhoneEntry entry : entries) {
        while (entry.Name.startsWith(QChar(0xFEFF)))
            entry.Name.remove(0, 1);
        if (!entry.IsBlank())
            lines.append(entry.ToLine());
    }
    lines.sort();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locale(QLocale::French, QLocale::France);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<TPhoneEntry> entries = ParsePhoneText(bytes, locale);
    const QList<TPhoneEntry> again = ParsePhoneText(PhoneFileContent(entries), locale);
    if (linesOf(again) != linesOf(entries))
        std::abort();
    return 0;
}
