#include "support/files.h"

#include "tools/atomicfile.h"

QByteArray fileBytes(const QString &path)
{
    return ReadFileIfExists(path).value_or("(missing)");
}
