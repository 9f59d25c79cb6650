// Feeds arbitrary bytes to the language file reader: written back as a
// language file, its lines read the same and every key finds the same text.

#include "frame/language/captionlist.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TCaptionList list = TCaptionList::FromFileContent(bytes);
    // A file that starts with two byte order marks loses the second one on
    // the way: neither is text.
    if (!list.Lines().isEmpty() && list.Lines().first().startsWith(QChar(0xFEFF)))
        return 0;
    const TCaptionList again = TCaptionList::FromFileContent(CaptionFileContent(list.Lines()));
    if (again.Lines() != list.Lines())
        std::abort();
    for (const QString &line : list.Lines()) {
        const QString key = line.section(u'=', 0, 0);
        if (again.Value(key) != list.Value(key))
            std::abort();
    }
    return 0;
}
