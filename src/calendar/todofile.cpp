#include "calendar/todofile.h"

#include "calendar/linetext.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

QString LoadTodoText(const QString &path)
{
    const std::optional<QByteArray> data = ReadDataFile(path);
    return data ? NormaliseLineBreaks(DecodeLocalText(UpToNul(*data))) : QString();
}

void SaveTodoText(const QString &path, const QString &text)
{
    WriteDataFile(path, EncodeLocalText(NormaliseLineBreaks(text)));
}
