#include "calendar/todofile.h"

#include "calendar/linetext.h"
#include "tools/atomicfile.h"
#include "tools/textcodec.h"

QString LoadTodoText(const QString &path)
{
    const std::optional<QByteArray> data = ReadFileIfExists(path);
    return data ? NormaliseLineBreaks(DecodeLocalText(UpToNul(*data))) : QString();
}

void SaveTodoText(const QString &path, const QString &text)
{
    WriteFileAtomically(path, EncodeLocalText(NormaliseLineBreaks(text)));
}
