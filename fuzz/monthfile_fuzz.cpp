// Feeds arbitrary bytes to the store as a month file. Opened and left
// without a change, the file is not written at all. Changed, it is written
// with every line the layout does not understand (text before the first
// section, comments, lines without "=") where it stood, and reads back with
// the same sections and values, the change aside.

#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QLocale French(QLocale::French, QLocale::France);
const TDateTime Changed = EncodeDate(2024, 3, 5);

QByteArray fileBytes(const QString &path)
{
    return ReadFileIfExists(path, MonthFileSizeLimit).value_or("(missing)");
}

// The lines a reader keeps without understanding them, in order.
QList<QByteArray> unknownLines(const TIniText &ini)
{
    QList<QByteArray> lines = ini.Preamble();
    for (const TIniSection &section : ini.Sections()) {
        for (const TIniEntry &entry : section.Entries) {
            if (!entry.IsPair)
                lines.append(entry.Key);
        }
    }
    return lines;
}

// Every section and value of a, the changed day's "Field1" aside, as b
// reads it.
bool sameValues(const TIniText &a, const TIniText &b)
{
    const QByteArray changedDay = DaySectionName(Changed);
    for (const TIniSection &section : a.Sections()) {
        for (const TIniEntry &entry : section.Entries) {
            if (!entry.IsPair || (SameIniName(section.Name, changedDay) && SameIniName(entry.Key, "Field1")))
                continue;
            // Lookups reach the last occurrence only.
            if (a.ReadValue(section.Name, entry.Key) != b.ReadValue(section.Name, entry.Key))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Clock::SetFixedToday(QDate(2026, 6, 15));
    // The property holds whatever the disk does; flushing it costs time.
    SetDiskSyncForTesting([](int, bool) { return 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    const QString path = folder.filePath(QStringLiteral("2024-03.data"));
    WriteFileAtomically(path, bytes);

    {
        TMonthIniFile store(folder.path(), French);
        try {
            store.OpenMonth(Changed);
        } catch (const EFileError &) {
            // A NUL byte: reported, and the file is kept all the same.
        }
    }
    if (fileBytes(path) != bytes)
        std::abort();

    bool upgraded = false;
    const TIniText before = UpgradeMonthText(bytes, French, upgraded);
    {
        TMonthIniFile store(folder.path(), French);
        try {
            store.OpenMonth(Changed);
        } catch (const EFileError &) {
        }
        store.SetField(1, !store.GetField(1, Changed), Changed);
        store.Flush();
    }
    const TIniText after = TIniText::FromBytes(fileBytes(path));
    if (unknownLines(after) != unknownLines(before) || !sameValues(before, after) || !sameValues(after, before))
        std::abort();
    return 0;
}
