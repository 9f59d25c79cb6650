#include "platform/xdgautostart.h"

#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString DesktopEntryGroup = QStringLiteral("[Desktop Entry]");

// The escapes of desktop entry string values: backslash, and the control
// characters that would otherwise end or change the line.
QString EscapeStringValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

QString UnescapeStringValue(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            text += u' ';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'r':
            text += u'\r';
            break;
        default:
            text += value[i];
        }
    }
    return text;
}

} // namespace

TXdgAutoStart::TXdgAutoStart(const QString &appName)
    : m_appName(appName)
    , m_fileName(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/autostart/") +
                 appName + QStringLiteral(".desktop"))
{}

bool TXdgAutoStart::IsOn() const
{
    try {
        const std::optional<QByteArray> entry = ReadFileIfExists(m_fileName);
        return entry && !DesktopEntryValue(*entry, QStringLiteral("Exec")).trimmed().isEmpty() &&
               DesktopEntryValue(*entry, QStringLiteral("Hidden")).trimmed() != u"true";
    } catch (const EFileError &) {
        return false;
    }
}

void TXdgAutoStart::SwitchOn(const QString &executablePath)
{
    const QString folder = QFileInfo(m_fileName).path();
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    WriteFileAtomically(m_fileName, AutoStartDesktopEntry(m_appName, executablePath));
}

void TXdgAutoStart::SwitchOff()
{
    QFile file(m_fileName);
    if (file.exists() && !file.remove())
        throw EFileError(QStringLiteral("Cannot remove the file \"%1\": %2")
                             .arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
}

QByteArray AutoStartDesktopEntry(const QString &appName, const QString &executablePath)
{
    const QString text = DesktopEntryGroup + QStringLiteral("\nType=Application\nName=") + EscapeStringValue(appName) +
                         QStringLiteral("\nExec=") + QuoteExecArgument(executablePath) + u'\n';
    return text.toUtf8();
}

QString QuoteExecArgument(const QString &program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar ch : program) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            quoted += u'\\';
        // A lone % would start a field code such as %f.
        if (ch == u'%')
            quoted += u'%';
        quoted += ch;
    }
    quoted += u'"';
    return EscapeStringValue(quoted);
}

QString DesktopEntryValue(const QByteArray &entry, const QString &key)
{
    bool inGroup = false;
    QString value;
    for (const QString &rawLine : QString::fromUtf8(entry).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == DesktopEntryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key)
            value = UnescapeStringValue(line.mid(equals + 1).trimmed());
    }
    return value;
}
