#include "tools/kvtools.h"

#include <QCoreApplication>
#include <QDir>

namespace {

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QDir::separator()) || path.endsWith(u'/');
}

} // namespace

QString GetAppFolder()
{
    return IncludeBackslash(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString IncludeBackslash(const QString &path)
{
    return endsWithSeparator(path) ? path : path + QDir::separator();
}

QString ExcludeBackslash(const QString &path)
{
    return endsWithSeparator(path) ? path.chopped(1) : path;
}
