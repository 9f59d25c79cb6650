// Cost of the calendar's month change (writing the dirty month, reading the
// next one, building its holiday list) and of one full repaint.
#include "calendar/diary.h"
#include "calendar/kvcalendar.h"
#include "calendar/monthinifile.h"
#include "frame/contexte.h"
#include "tools/clock.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
