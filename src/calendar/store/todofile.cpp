#include "calendar/store/todofile.h"

#include "calendar/store/linemerge.h"
#include "calendar/store/linetext.h"
#include "calendar/store/storagefiles.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

QString LoadTodoText(TDataFiles &files, const QString &path, QStringList *problems)
{
    const std::optional<QByteArray> data = ReadStorageFile(files, path, problems);
    return data ? NormaliseLineBreaks(DecodeLocalText(UpToNul(*data))) : QString();
}

std::optional<QString> SaveTodoText(TDataFiles &files, const QString &path, const QString &text)
{
    const QByteArray ours = EncodeLocalText(NormaliseLineBreaks(text));
    const QByteArray written = files.Write(path, ours, [](QByteArrayView base, QByteArrayView mine,
                                                           QByteArrayView theirs, const QString &) {
        return MergeTextLines(base, mine, theirs);
    });
    if (written == ours)
        return std::nullopt;
    return DecodeLocalText(written);
}
