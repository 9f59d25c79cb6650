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

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A calendar over a temporary storage folder; the settings go to the same
// temporary home, never to the user's.
struct TGridBench
{
    TGridBench()
    {
        contexte.SetDocumentPath(Home().filePath(QStringLiteral("diary")));
        diary.Open(contexte.GetDocumentPath());
        Clock::SetFixedToday(QDate(2026, 3, 10));
        calendar = NewCalendar();
    }

    std::unique_ptr<TkvCalendar> NewCalendar()
    {
        auto made = std::make_unique<TkvCalendar>(diary);
        made->SetGridLineWidth(0);
        made->resize(24 + 7 * 64, 21 + 6 * 54);
        return made;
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
        calendar.Diary().SetDayText(calendar.CurrentDate(), QStringLiteral("A note\r\n>>yearly"));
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

void FillDenseMonth(TkvCalendar &calendar)
{
    for (int day = 1; day <= 31; ++day) {
        const TDateTime date = EncodeDate(2026, 3, day);
        calendar.MonthData().SetDayText(QStringLiteral("Meeting at ten\r\nCall the garage about the brakes"), date);
        calendar.MonthData().SetField(1, day % 3 == 0, date);
    }
}

// A repaint of a month already painted: the cells find their texts laid
// out.
void FullRepaint(benchmark::State &state)
{
    TGridBench bench;
    TkvCalendar &calendar = *bench.calendar;
    FillDenseMonth(calendar);
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FullRepaint);

// The first paint of the same month by a new calendar (built untimed),
// which lays out every text.
void FirstRepaint(benchmark::State &state)
{
    TGridBench bench;
    FillDenseMonth(*bench.calendar);
    QImage image(bench.calendar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        bench.calendar.reset();
        bench.calendar = bench.NewCalendar();
        state.ResumeTiming();
        bench.calendar->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FirstRepaint);

// A change to a month whose days hold 10 MB of notes, its first repaint
// included, beside the same store reading the same month file by itself.
// Every round builds a fresh calendar (not timed), so that nothing of the
// large month is laid out yet, as on the first visit to it. Both sides
// start alike: the file in the page cache (an untimed read before them),
// the store in the ordinary month. Freed memory stays with the process:
// otherwise whichever side first touches memory the allocator gave back
// pays some milliseconds of page faults, which side that is depending on
// the allocator's history, not on the work. The sides take turns going
// first. Medians of the rounds; "ratio" is the change over the read.
void ChangeToLargeMonth(benchmark::State &state)
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    TGridBench bench;
    const TDateTime ordinary = EncodeDate(2026, 3, 10);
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
    QImage image(bench.calendar->size(), QImage::Format_ARGB32_Premultiplied);
    using TClock = std::chrono::steady_clock;
    const auto since = [](TClock::time_point start) {
        return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    };
    std::vector<double> changes, reads, paints;
    bool readFirst = false;
    for (auto _ : state) {
        bench.calendar.reset();
        bench.calendar = bench.NewCalendar();
        TkvCalendar &calendar = *bench.calendar;
        calendar.SetCurrentDate(ordinary);
        calendar.render(&image);
        const auto read = [&] {
            const auto start = TClock::now();
            calendar.MonthData().OpenMonth(large);
            reads.push_back(since(start));
            calendar.MonthData().OpenMonth(ordinary);
        };
        calendar.MonthData().OpenMonth(large);
        calendar.MonthData().OpenMonth(ordinary);
        readFirst = !readFirst;
        if (readFirst)
            read();
        const auto start = TClock::now();
        calendar.SetCurrentDate(large);
        const auto painting = TClock::now();
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        paints.push_back(since(painting));
        changes.push_back(since(start));
        state.SetIterationTime(changes.back() / 1000);
        if (!readFirst) {
            calendar.SetCurrentDate(ordinary);
            read();
        }
    }
    state.counters["store read ms"] = Median(reads);
    state.counters["paint ms"] = Median(paints);
    state.counters["change ms"] = Median(changes);
    state.counters["ratio"] = Median(changes) / Median(reads);
}
BENCHMARK(ChangeToLargeMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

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
