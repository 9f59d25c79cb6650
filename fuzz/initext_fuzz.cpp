// Feeds arbitrary bytes to the ini text reader as a month file or
// "Annual.data": what it writes must read back as it was, and a value of
// any bytes written into it must stay on its own line.

#include "calendar/store/initext.h"
#include "calendar/store/linetext.h"

#include <cstdint>
#include <cstdlib>

namespace {

// What a value becomes once written and read again: line breaks turn into
// blanks, NUL bytes go, and the reader strips the outer blanks.
QByteArray valueAfterRereading(QByteArrayView value)
{
    QByteArray line = value.toByteArray();
    line.replace('\r', ' ').replace('\n', ' ').replace(QByteArrayView("\0", 1), QByteArrayView());
    return TrimBlanks(line).toByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TIniText ini = TIniText::FromBytes(bytes);
    const QByteArray text = ini.ToBytes();
    if (TIniText::FromBytes(text).ToBytes() != text)
        std::abort();

    TIniText edited = ini;
    edited.WriteValue("2024-03-05", "DayData", bytes);
    const TIniText reread = TIniText::FromBytes(edited.ToBytes());
    if (reread.ReadValue("2024-03-05", "DayData") != valueAfterRereading(bytes))
        std::abort();
    if (reread.Sections().size() != edited.Sections().size())
        std::abort();
    return 0;
}
