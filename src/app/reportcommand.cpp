#include "app/reportcommand.h"

#include "calendar/store/diary.h"
#include "calendar/store/linetext.h"
#include "calendar/readers/markreport.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

void RunReportCommand(const TDiary &diary, const QString &field1Caption, const QString &field2Caption)
{
    const QStringList lines = BuildMarkReport(diary.Folder(), Clock::Today(), field1Caption, field2Caption);
    const QString path = diary.ReportFileName();
    WriteFileAtomically(path, EncodeLocalText(JoinLinesCrLf(lines)));
    OpenDocument(path);
}
