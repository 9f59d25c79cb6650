// The writer that tst_crash kills: it edits and saves months, the annual
// notes, the to-do memo and the phone list in a loop, the way the program
// does, until it is killed. Every save carries a counter, written at both
// ends of each text, so that a file cut or mixed by a kill shows. It goes on
// from the counter it finds in the to-do memo, and says "writing" once it
// has read its files.

#include "calendar/store/monthinifile.h"
#include "calendar/store/phonefile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/todofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>

namespace {

constexpr int PhoneEntries = 20;

QString filler(int counter)
{
    return QString(2000 + counter % 7, u'x');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDir folder(app.arguments().value(1));
    const QString todoFile = folder.filePath(StorageFile::Todo);
    const QString phoneFile = folder.filePath(StorageFile::Phone);
    TDataFiles files;

    const QRegularExpressionMatch last =
        QRegularExpression(QStringLiteral("^count (\\d+)")).match(LoadTodoText(files, todoFile));
    int counter = last.hasMatch() ? last.captured(1).toInt() : 0;
    LoadPhoneFile(files, phoneFile);
    TMonthIniFile store(folder.path());
    std::puts("writing");
    std::fflush(stdout);

    for (;;) {
        ++counter;
        const QString n = QString::number(counter);
        const TDateTime date = EncodeDate(2024, 1 + counter % 3, 1 + counter % 28);
        store.OpenMonth(date);
        store.SetDayText(QStringLiteral(">> annual %1\r\nbegin %1 %2 end %1").arg(n, filler(counter)), date);
        store.SetHoliday(counter % 2 == 0, date);
        store.Flush();
        SaveTodoText(files, todoFile, QStringLiteral("count %1\r\n%2\r\nend %1").arg(n, filler(counter)));
        QList<TPhoneEntry> phones;
        for (int i = 0; i < PhoneEntries; ++i)
            phones.append({QStringLiteral("name %1").arg(i, 2, 10, QChar(u'0')), n, filler(counter)});
        SavePhoneFile(files, phoneFile, phones);
    }
}
