#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/readers/notesearch.h"
#include "tools/textcodec.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Occurs nowhere in the notes, so that every search reads every month.
const QString MissingText = QStringLiteral("zanzibar");
// Occurs in the notes of every day, in their second line.
const QString FrequentText = QStringLiteral("garage");
// 2000 to 2099: 75 years of 365 days and 25 of 366.
constexpr size_t FoundDays = 100 * 365 + 25;

// About 470 bytes of notes in five lines, with accented letters, numbers
// that change from day to day and the two backslashes that join the lines.
QByteArray dayNotes(int year, int month, int day)
{
    return QStringLiteral("Réunion d'équipe à %1 h avec Éloïse, Noël et les stagiaires du service\\\\"
                          "Appeler le garage pour la révision de la voiture : prévoir %2 € et un jour de congé\\\\"
                          "Courses : pain, fromage, légumes, café, thé, chocolat noir, pâtes et riz complet\\\\"
                          "Lire le chapitre %3 du livre prêté par Hélène avant la réunion du club de lecture\\\\"
                          "Penser à l'anniversaire de Jérôme le %4/%5 ; réserver une table au restaurant du port")
        .arg(8 + day % 10)
        .arg(100 + year % 100)
        .arg(month)
        .arg(day)
        .arg(month)
        .toUtf8();
}

// A storage folder with every month file of 2000 to 2099, notes and marks
// on every day: 1,200 files, about 17 MB.
class TCenturyOfNotes
{
public:
    TCenturyOfNotes()
    {
        for (int year = 2000; year <= 2099; ++year) {
            for (int month = 1; month <= 12; ++month) {
                TIniText ini;
                ini.WriteValue("Infos", "Version", "2");
                for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                    const QByteArray section = DaySectionName(EncodeDate(year, month, day));
                    ini.WriteValue(section, "Holiday", day % 7 == 0 ? "1" : "0");
                    ini.WriteValue(section, "Field1", day % 2 == 0 ? "1" : "0");
                    ini.WriteValue(section, "Field2", "0");
                    ini.WriteValue(section, "DayData", dayNotes(year, month, day));
                }
                ini.SaveToFile(MonthFileNameIn(m_dir.path(), year, month));
            }
        }
    }

    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

const TCenturyOfNotes &Century()
{
    static const TCenturyOfNotes century;
    return century;
}

void BM_SearchForward(benchmark::State &state)
{
    const QString folder = Century().Folder();
    for (auto _ : state) {
        if (SearchNotes(folder, MissingText, EncodeDate(2000, 1, 1), TSearchDirection::Forward))
            state.SkipWithError("the missing text was found");
    }
}
BENCHMARK(BM_SearchForward)->Unit(benchmark::kMillisecond);

void BM_SearchBackward(benchmark::State &state)
{
    const QString folder = Century().Folder();
    for (auto _ : state) {
        if (SearchNotes(folder, MissingText, EncodeDate(2099, 12, 31), TSearchDirection::Backward))
            state.SkipWithError("the missing text was found");
    }
}
BENCHMARK(BM_SearchBackward)->Unit(benchmark::kMillisecond);

// Every day that holds a text, here every day of the century.
void BM_FindAll(benchmark::State &state)
{
    const QString folder = Century().Folder();
    for (auto _ : state) {
        const std::vector<TFoundDay> found = FindAllNotes(folder, FrequentText, TAccents::Matter);
        if (found.size() != FoundDays)
            state.SkipWithError("the frequent text was not found on every day");
    }
}
BENCHMARK(BM_FindAll)->Unit(benchmark::kMillisecond);

// The UTF-8 check that a search makes of each day where the text is found,
// over every day's notes of the century: the program's own check, then
// Qt's (QByteArrayView::isValidUtf8), which the ratios set side by side.
const std::vector<QByteArray> &CenturyDayNotes()
{
    static const std::vector<QByteArray> notes = [] {
        std::vector<QByteArray> days;
        for (int year = 2000; year <= 2099; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= DaysInMonth(month, year); ++day)
                    days.push_back(dayNotes(year, month, day));
        return days;
    }();
    return notes;
}

template <typename Check> void CheckEveryDay(benchmark::State &state, Check check)
{
    const std::vector<QByteArray> &notes = CenturyDayNotes();
    for (auto _ : state) {
        size_t valid = 0;
        for (const QByteArray &day : notes)
            valid += check(QByteArrayView(day));
        if (valid != notes.size())
            state.SkipWithError("a day's notes were not taken for UTF-8");
    }
}

void BM_Utf8Check(benchmark::State &state)
{
    CheckEveryDay(state, [](QByteArrayView day) { return IsValidUtf8(day); });
}
BENCHMARK(BM_Utf8Check)->Unit(benchmark::kMillisecond);

void BM_Utf8CheckQt(benchmark::State &state)
{
    CheckEveryDay(state, [](QByteArrayView day) { return day.isValidUtf8(); });
}
BENCHMARK(BM_Utf8CheckQt)->Unit(benchmark::kMillisecond);

// A whole process that searches once, from its start to its end.
void BM_SearchProcess(benchmark::State &state)
{
    const QString folder = Century().Folder();
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral(DIARIX_SEARCH_PROBE), {folder, MissingText}) != 1)
            state.SkipWithError("the search process failed or found the missing text");
    }
}
BENCHMARK(BM_SearchProcess)->Unit(benchmark::kMillisecond);

// The same files through grep, ignoring case, stopping at the first match.
void BM_Grep(benchmark::State &state)
{
    const QString folder = Century().Folder();
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("grep"), {QStringLiteral("-rqi"), MissingText, folder}) != 1)
            state.SkipWithError("grep failed or found the missing text");
    }
}
BENCHMARK(BM_Grep)->Unit(benchmark::kMillisecond);

// Prints, after the usual table, each search's time against grep's, as the
// medians of the repetitions that --benchmark_repetitions=N asks for.
class TRatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_milliseconds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        for (const char *name : {"BM_SearchForward", "BM_SearchBackward", "BM_SearchProcess"})
            PrintRatio(name, "BM_Grep", "grep -rqi");
        PrintRatio("BM_FindAll", "BM_SearchForward", "search finding nothing");
        PrintRatio("BM_Utf8Check", "BM_Utf8CheckQt", "Qt's UTF-8 check");
    }

private:
    std::optional<double> Median(const char *name) const
    {
        const auto found = m_milliseconds.find(name);
        if (found == m_milliseconds.end() || found->second.empty())
            return std::nullopt;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    void PrintRatio(const char *name, const char *reference, const char *referenceName) const
    {
        const std::optional<double> time = Median(name);
        const std::optional<double> referenceTime = Median(reference);
        if (time && referenceTime)
            std::printf("%s: %.1f ms, %s: %.1f ms, ratio %.2f\n", name, *time, referenceName, *referenceTime,
                        *time / *referenceTime);
    }

    std::map<std::string, std::vector<double>> m_milliseconds;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Century(); // generated before any timing
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
