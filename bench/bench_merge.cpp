#include "calendar/store/inimerge.h"
#include "calendar/store/linemerge.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// A dense month: 31 days of 2 KB of notes each, with marks, as the store
// writes it; every day's text is built by note(day).
template <typename Note> QByteArray denseMonth(Note &&note)
{
    QByteArray text = "[Infos]\r\nVersion=2\r\n\r\n";
    for (int day = 1; day <= 31; ++day) {
        text += QStringLiteral("[2024-03-%1]\r\n").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        text += "Holiday=" + QByteArray(day % 7 == 0 ? "1" : "0") + "\r\nField1=1\r\n";
        text += "DayData=" + note(day) + "\r\n\r\n";
    }
    return text;
}

QByteArray notes(int day, const char *version)
{
    QByteArray text;
    while (text.size() < 2048)
        text += "Meeting notes for day " + QByteArray::number(day) + ", " + version + ", été, Noël.\\\\";
    return text;
}

// Each side changed ten days, three of them the same: the merge settles
// every kind of value.
void BM_MergeDenseMonth(benchmark::State &state)
{
    const QByteArray base = denseMonth([](int day) { return notes(day, "base"); });
    const QByteArray ours = denseMonth([](int day) { return notes(day, day % 3 == 0 ? "ours" : "base"); });
    const QByteArray theirs = denseMonth([](int day) { return notes(day, day % 4 == 0 ? "theirs" : "base"); });
    const QString name = QStringLiteral("2024-03-07 18:30");
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeMonthText(base, ours, theirs, name));
    state.SetBytesProcessed(state.iterations() * (base.size() + ours.size() + theirs.size()));
}
BENCHMARK(BM_MergeDenseMonth)->Unit(benchmark::kMicrosecond);

// A to-do memo of 500 lines with a few changed on each side.
void BM_MergeTodoLines(benchmark::State &state)
{
    QByteArray base;
    for (int i = 0; i < 500; ++i)
        base += "task number " + QByteArray::number(i) + "\r\n";
    QByteArray ours = base;
    ours.replace("task number 100\r\n", "task number 100, done\r\n");
    QByteArray theirs = base;
    theirs.replace("task number 400\r\n", "").append("a new task\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeTextLines(base, ours, theirs));
}
BENCHMARK(BM_MergeTodoLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
