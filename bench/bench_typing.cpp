// CPU spent typing into a day's notes of 1 MB in the main window, beside a
// plain QPlainTextEdit holding the same text, both typed through key events
// in the same run (offscreen by default), at the start of the notes and at
// their end. Rounds alternate between the two; the median ratio is printed.
//
//   bench_typing [keys per round] [rounds]
#include "app/mainwindow.h"
#include "calendar/store/diary.h"
#include "frame/windows/frameunit.h"
#include "tools/clock.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// About 1 MB of notes in lines of a usual length.
QString LongNotes()
{
    const QString line = QStringLiteral("Called the garage about the brakes; the dentist moved to Thursday at ten.\n");
    return line.repeated(1024 * 1024 / line.size());
}

// The CPU seconds of typing keys into a box, a short line after another,
// each key followed by the painting it asks for.
double TypeInto(QWidget *box, int keys)
{
    static const QString typed = QStringLiteral("Bring the photos to Anna\n");
    box->setFocus();
    const double start = CpuSeconds();
    for (int i = 0; i < keys; ++i) {
        const QChar ch = typed.at(i % typed.size());
        if (ch == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, ch.toLatin1());
        QCoreApplication::processEvents();
    }
    return CpuSeconds() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    TFrameUnit frame;
    Clock::SetFixedToday(QDate(2026, 3, 10));
    const QString notes = LongNotes();

    TfrmMainDiarix window;
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("_meDayData"));

    // The plain box as large as the day's notes box.
    QPlainTextEdit plain;
    plain.resize(memo->size());
    plain.setPlainText(notes);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return 1;
    memo->setPlainText(notes);
    window.Diary().SaveChanges();

    // At the start the cell shows every key; at the end it has nothing new
    // to show.
    for (const auto place : {QTextCursor::Start, QTextCursor::End}) {
        plain.moveCursor(place);
        memo->moveCursor(place);
        std::vector<double> plainSeconds, diarixSeconds, ratios;
        for (int round = 0; round < rounds; ++round) {
            plainSeconds.push_back(TypeInto(&plain, keys));
            diarixSeconds.push_back(TypeInto(memo, keys));
            ratios.push_back(diarixSeconds.back() / plainSeconds.back());
        }
        std::printf("typing at the %s of notes of %lld characters in a box of %dx%d, %d keys a round, %d rounds\n",
                    place == QTextCursor::Start ? "start" : "end", qlonglong(notes.size()), memo->width(),
                    memo->height(), keys, rounds);
        std::printf("  plain QPlainTextEdit: %.3f ms CPU a key\n", 1000 * Median(plainSeconds) / keys);
        std::printf("  Diarix day notes:     %.3f ms CPU a key\n", 1000 * Median(diarixSeconds) / keys);
        std::printf("  ratio (median):       %.2f\n", Median(ratios));
    }
    return 0;
}
