// Cost of the calendar's month change (writing the dirty month, reading the
// next one, building its holiday list), of one full repaint, and of a change
// to a month of 10 MB of notes beside the store's own read of that month.
#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "frame/settings/contexte.h"
#include "tools/clock.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

#include <memory>

namespace {

// A calendar over a temporary storage folder; the settings go to the same
// temporary home, never to the user's.
struct TGridBench
{
    TGridBench()
    {
        contexte.SetDocumentPath(Home().filePath(QStringLiteral("diary")));
        diary.Open(contexte.GetDocumentPath());
        Clock::SetFixedToday(QDate(2026, 3, 10));
        calendar = std::make_unique<TkvCalendar>(diary);
        calendar->SetGridLineWidth(0);
        calendar->resize(24 + 7 * 64, 21 + 6 * 54);
    }

    TkvContexte contexte;
    TDiary diary;
    std::unique_ptr<TkvCalendar> calendar;

    static QTemporaryDir &Home()
    {
        static QTemporaryDir dir;
        return dir;
    }
};

void MonthChange(benchmark::State &state)
{
    TGridBench bench;
    TkvCalendar &calendar = *bench.calendar;
    bool forward = true;
    for (auto _ : state) {
        calendar.SetDayNotes(calendar.Col(), calendar.Row(), QStringLiteral("A note\r\n>>yearly"));
        forward ? calendar.MonthForward() : calendar.MonthBack();
        forward = !forward;
    }
}
BENCHMARK(MonthChange);

// The same rebuild without file work: the month stays, nothing is dirty.
void RebuildWithoutFiles(benchmark::State &state)
{
    TGridBench bench;
    int start = 0;
    for (auto _ : state) {
        start = 1 - start;
        bench.calendar->SetStartOfWeek(start);
    }
}
BENCHMARK(RebuildWithoutFiles);

void FullRepaint(benchmark::State &state)
{
    TGridBench bench;
    TkvCalendar &calendar = *bench.calendar;
    for (int day = 1; day <= 31; ++day) {
        const TDateTime date = EncodeDate(2026, 3, day);
        calendar.MonthData().SetDayText(QStringLiteral("Meeting at ten\r\nCall the garage about the brakes"), date);
        calendar.MonthData().SetField(1, day % 3 == 0, date);
    }
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FullRepaint);

// A change to a month whose days hold 10 MB of notes, repaint included,
// against the grid's store opening the same month by itself; "ratio" is
// the first over the second.
void ChangeToLargeMonth(benchmark::State &state)
{
    TGridBench bench;
    TkvCalendar &calendar = *bench.calendar;
    const TDateTime large = EncodeDate(2026, 4, 10);
    {
        TMonthIniFile store(bench.diary.Folder());
        store.OpenMonth(large);
        const QString line = QStringLiteral("Call the garage about the brakes, then the dentist at ten; ");
        const QString notes = (line.repeated(8) + QStringLiteral("\r\n")).repeated(700);
        for (int day = 1; day <= 30; ++day)
            store.SetDayText(notes, EncodeDate(2026, 4, day));
        store.Flush();
    }
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    using TClock = std::chrono::steady_clock;
    TClock::duration grid{}, read{}, paint{};
    for (auto _ : state) {
        const TDateTime ordinary = EncodeDate(2026, 3, 10);
        calendar.SetCurrentDate(ordinary);
        calendar.render(&image);
        // The store alone opens the month, and goes back.
        auto start = TClock::now();
        calendar.MonthData().OpenMonth(large);
        read += TClock::now() - start;
        calendar.MonthData().OpenMonth(ordinary);
        start = TClock::now();
        calendar.SetCurrentDate(large);
        const auto painting = TClock::now();
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        paint += TClock::now() - painting;
        const TClock::duration spent = TClock::now() - start;
        grid += spent;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    state.counters["store read ms"] = std::chrono::duration<double, std::milli>(read).count() / state.iterations();
    state.counters["paint ms"] = std::chrono::duration<double, std::milli>(paint).count() / state.iterations();
    state.counters["ratio"] = double(grid.count()) / double(read.count());
}
BENCHMARK(ChangeToLargeMonth)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir &home = TGridBench::Home();
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
