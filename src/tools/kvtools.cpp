#include "tools/kvtools.h"

#include <QCoreApplication>
#include <QDir>

#include <array>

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

void AppendZeroPadded(QString &text, int value, int digits)
{
    std::array<char16_t, 16> buffer;
    text.append(QStringView(buffer.data(), WriteZeroPadded(buffer.data(), value, digits)));
}
