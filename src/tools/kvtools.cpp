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

char16_t *WriteZeroPadded(char16_t *out, int value, int digits)
{
    int length = 1;
    for (int rest = value / 10; rest > 0; rest /= 10)
        ++length;
    char16_t *const end = out + IntMax(length, digits);
    // From the last digit back; what is left before the first is zeros.
    char16_t *digit = end;
    do {
        *--digit = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (digit != out)
        *--digit = u'0';
    return end;
}

void AppendZeroPadded(QString &text, int value, int digits)
{
    std::array<char16_t, 16> buffer;
    text.append(QStringView(buffer.data(), WriteZeroPadded(buffer.data(), value, digits)));
}
