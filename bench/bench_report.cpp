// The mark report over a dense storage folder, beside the cost of reading
// the same month files once; prints the ratio of the two at the end.
#include "calendar/store/initext.h"
#include "calendar/readers/markreport.h"
#include "calendar/store/monthinifile.h"
#include "tools/atomicfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QDate Today(2027, 1, 1);

template <typename Visit> void forEachMonth(Visit &&visit)
{
    for (int year = 2004; year <= 2026; ++year) {
        for (int month = year == 2004 ? 9 : 1; month <= 12; ++month)
            visit(year, month);
    }
}

// Every month from September 2004 to December 2026, with marks on most
// days and a short note on each, as the store writes them.
class TDenseFolder
{
public:
    TDenseFolder()
    {
        forEachMonth([this](int year, int month) {
            TIniText ini;
            ini.WriteValue("Infos", "Version", "2");
            for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                const QByteArray section = FormatIsoDate(EncodeDate(year, month, day)).toLatin1();
                const int n = year * 372 + month * 31 + day;
                ini.WriteValue(section, "Holiday", n % 9 == 0 ? "1" : "0");
                ini.WriteValue(section, "Field1", n % 4 != 0 ? "1" : "0");
                ini.WriteValue(section, "Field2", n % 3 != 0 ? "1" : "0");
                ini.WriteValue(section, "DayData", "Rendez-vous \xc3\xa0 10 h\\\\Appeler le garage");
            }
            ini.SaveToFile(MonthFileNameIn(Path(), year, month));
        });
    }

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

const TDenseFolder &Folder()
{
    static const TDenseFolder folder;
    return folder;
}

void ReadFilesOnce(benchmark::State &state)
{
    const QString folder = Folder().Path();
    for (auto _ : state) {
        qsizetype bytes = 0;
        forEachMonth(
            [&](int year, int month) { bytes += ReadFileIfExists(MonthFileNameIn(folder, year, month))->size(); });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadFilesOnce)->Unit(benchmark::kMillisecond);

void MarkReport(benchmark::State &state)
{
    const QString folder = Folder().Path();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMarkReport(folder, Today, QStringLiteral("Field 1"), QStringLiteral("Field 2")));
}
BENCHMARK(MarkReport)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration.
class TRecordingReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark.
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            Seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    std::map<std::string, double> Seconds;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto read = reporter.Seconds.find("ReadFilesOnce");
    const auto report = reporter.Seconds.find("MarkReport");
    if (read != reporter.Seconds.end() && report != reporter.Seconds.end() && read->second > 0)
        std::printf("Report / reading the files once: %.2f (goal: within 1.5)\n", report->second / read->second);
    return 0;
}
