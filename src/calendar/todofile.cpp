#include "calendar/todofile.h"

#include "calendar/linetext.h"
#include "calendar/storagefiles.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

QString LoadTodoText(const QString &path, QStringList *problems)
{
    const std::optional<QByteArray> data = ReadStorageFile(path, problems);
    return data ? NormaliseLineBreaks(DecodeLocalText(UpToNul(*data))) : QString();
}

void SaveTodoText(const QString &path, const QString &text)
{
    WriteDataFile(path, EncodeLocalText(NormaliseLineBreaks(text)));
}
