#include "calendar/store/monthinifile.h"
#include "calendar/store/phonefile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/todofile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const TDateTime March1 = EncodeDate(2024, 3, 1);

// 2 KB of notes in lines of about 60 characters, with one annual line.
QString dayNotes(int day)
{
    QString text = QStringLiteral(">> annual line of day %1\r\n").arg(day);
    while (text.size() < 2048)
        text += QStringLiteral("Meeting notes for day %1, with some accents: été, Noël.\r\n").arg(day);
    return text;
}

// A storage folder whose March 2024 holds notes and marks on every day.
class FullMonth
{
public:
    FullMonth()
    {
        TMonthIniFile store(m_dir.path());
        store.OpenMonth(March1);
        for (int day = 1; day <= 31; ++day) {
            const TDateTime date = EncodeDate(2024, 3, day);
            store.SetDayText(dayNotes(day), date);
            store.SetHoliday(day % 7 == 0, date);
            store.SetField(1, day % 2 == 0, date);
        }
        store.Flush();
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void BM_OpenMonth(benchmark::State &state)
{
    const FullMonth month;
    for (auto _ : state) {
        TMonthIniFile store(month.folder());
        store.OpenMonth(March1);
        benchmark::DoNotOptimize(store.GetDayText(March1));
    }
}
BENCHMARK(BM_OpenMonth)->Unit(benchmark::kMicrosecond);

// What painting the grid asks for: the text and marks of every day.
void BM_ReadWholeMonth(benchmark::State &state)
{
    const FullMonth month;
    TMonthIniFile store(month.folder());
    store.OpenMonth(March1);
    for (auto _ : state) {
        for (int day = 1; day <= 31; ++day) {
            const TDateTime date = EncodeDate(2024, 3, day);
            benchmark::DoNotOptimize(store.GetDayText(date));
            benchmark::DoNotOptimize(store.GetHoliday(date));
            benchmark::DoNotOptimize(store.GetField(1, date));
        }
    }
}
BENCHMARK(BM_ReadWholeMonth)->Unit(benchmark::kMicrosecond);

// A click on another day of the month shown, with nothing pending: the
// store looks whether another program changed the month or the annual
// notes.
void BM_MoveDay(benchmark::State &state)
{
    const FullMonth month;
    TMonthIniFile store(month.folder());
    store.OpenMonth(March1);
    int day = 1;
    for (auto _ : state) {
        day = day % 31 + 1;
        store.OpenMonth(EncodeDate(2024, 3, day));
    }
}
BENCHMARK(BM_MoveDay)->Unit(benchmark::kMicrosecond);

// One keystroke in the notes box hands the whole text to the store.
void BM_EditDay(benchmark::State &state)
{
    const FullMonth month;
    TMonthIniFile store(month.folder());
    store.OpenMonth(March1);
    const TDateTime date = EncodeDate(2024, 3, 15);
    // Typing and deleting one character in turn keeps the text at 2 KB, so
    // that every iteration measures the same work.
    const QString shown = store.GetDayText(date);
    const QString typed = shown + u'x';
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        store.SetDayText(odd ? typed : shown, date);
    }
}
BENCHMARK(BM_EditDay)->Unit(benchmark::kMicrosecond);

// A change of date after an edit writes the month and the annual notes.
void BM_WriteMonth(benchmark::State &state)
{
    const FullMonth month;
    TMonthIniFile store(month.folder());
    store.OpenMonth(March1);
    bool mark = false;
    for (auto _ : state) {
        mark = !mark;
        store.SetHoliday(mark, March1);
        store.OpenMonth(March1);
    }
}
BENCHMARK(BM_WriteMonth)->Unit(benchmark::kMicrosecond);

// One idle save after a pause in typing: the month and the annual notes,
// the to-do memo and a phone list of 50 entries, each first compared with
// what the program last read or wrote there.
void BM_IdleSave(benchmark::State &state)
{
    const FullMonth month;
    const QDir folder(month.folder());
    const QString todoFile = folder.filePath(StorageFile::Todo);
    const QString phoneFile = folder.filePath(StorageFile::Phone);
    TDataFiles files;
    TMonthIniFile store(month.folder());
    store.OpenMonth(March1);
    const QString todo = dayNotes(0);
    QList<TPhoneEntry> phones;
    for (int i = 0; i < 50; ++i)
        phones.append(
            {QStringLiteral("Name %1").arg(i), QStringLiteral("+33 1 23 45 67 %1").arg(i), QStringLiteral("note")});
    SaveTodoText(files, todoFile, todo);
    SavePhoneFile(files, phoneFile, phones);
    bool mark = false;
    for (auto _ : state) {
        mark = !mark;
        store.SetHoliday(mark, March1);
        store.Flush();
        SaveTodoText(files, todoFile, todo);
        SavePhoneFile(files, phoneFile, phones);
    }
}
BENCHMARK(BM_IdleSave)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
