// One copy of the program for tst_twocopies: the main window over the
// storage folder given as its argument, offscreen, driven by commands on
// standard input, one a line, each answered by one line on standard output:
//   type <yyyy-mm-dd> <text>   goes to the day and types the text at the end
//                              of its notes ("ok")
//   notes <yyyy-mm-dd>         the notes of the day as the window shows
//                              them, line breaks as "\n" ("notes <text>")
//   messages                   how many messages were shown, in boxes or
//                              in the notice line of the window, and their
//                              texts ("messages <count> <texts>")
//   quit                       closes the window ("bye")
// Every message box is answered at once, as a user would click it away.
#include "app/application.h"
#include "calendar/grid/kvcalendar.h"
#include "mainwindowfixture.h"
#include "messageboxes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextCursor>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

void Answer(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void GoTo(TfrmMainDiarix &window, const QString &isoDate)
{
    window.Calendar()->SetCurrentDate(FromQDate(QDate::fromString(isoDate, Qt::ISODate)));
}

} // namespace

int main(int argc, char **argv)
{
    TDiarixApplication application(argc, argv);
    if (argc < 2)
        return 2;
    TMainWindowFixture fixture;
    fixture.Init();
    fixture.Contexte().SetDocumentPath(QString::fromLocal8Bit(argv[1]));
    std::unique_ptr<TfrmMainDiarix> window = TMainWindowFixture::Open(false);
    auto *notes = Control<QPlainTextEdit>(*window, "_meDayData");
    const auto *notice = Control<QPushButton>(*window, "_BtFileNotice");
    const TMessageBoxAnswerer answerer;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine();
        const QString command = line.section(u' ', 0, 0);
        if (command == u"type") {
            GoTo(*window, line.section(u' ', 1, 1));
            notes->setFocus();
            notes->moveCursor(QTextCursor::End);
            QTest::keyClicks(notes, line.section(u' ', 2));
            Answer(QStringLiteral("ok"));
        } else if (command == u"notes") {
            GoTo(*window, line.section(u' ', 1, 1));
            Answer(QStringLiteral("notes ") + notes->toPlainText().replace(u'\n', QStringLiteral("\\n")));
        } else if (command == u"messages") {
            QStringList shown = answerer.Shown;
            if (notice->isVisible())
                shown.append(notice->text());
            Answer(QStringLiteral("messages %1 %2").arg(shown.size()).arg(shown.join(u' ').replace(u'\n', u' ')));
        } else {
            window->close();
            Answer(QStringLiteral("bye"));
            application.quit();
        }
    });
    return application.exec();
}
