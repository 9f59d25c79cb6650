#include "app/reportcommand.h"

#include "calendar/linetext.h"
#include "calendar/markreport.h"
#include "frame/contexte.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"
#include "tools/kvtools.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

void RunReportCommand(const QString &field1Caption, const QString &field2Caption)
{
    const QString folder = GlobalContexte->GetDocumentPath();
    const QStringList lines = BuildMarkReport(folder, Clock::Today(), field1Caption, field2Caption);
    const QString path = IncludeBackslash(folder) + QStringLiteral("Report.txt");
    WriteFileAtomically(path, EncodeLocalText(JoinLinesCrLf(lines)));
    OpenDocument(path);
}
