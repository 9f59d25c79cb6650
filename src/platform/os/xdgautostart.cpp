#include "platform/os/xdgautostart.h"

#include "platform/os/desktopidentity.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace {

const QString DesktopEntryGroup = QStringLiteral("[Desktop Entry]");

// The escapes of desktop entry string values that are written: backslash,
// and the control characters that would otherwise end or change the line.
struct TStringEscape
{
    char16_t character;
    char16_t letter;
};
constexpr TStringEscape StringEscapes[] = {{u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}};

const TStringEscape *FindEscape(auto matches)
{
    const auto *found = std::find_if(std::begin(StringEscapes), std::end(StringEscapes), matches);
    return found == std::end(StringEscapes) ? nullptr : found;
}

QString EscapeStringValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar ch : value) {
        if (const TStringEscape *escape = FindEscape([ch](const TStringEscape &e) { return e.character == ch; })) {
            escaped += u'\\';
            escaped += QChar(escape->letter);
        } else {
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
        const QChar letter = value[++i];
        const TStringEscape *escape = FindEscape([letter](const TStringEscape &e) { return e.letter == letter; });
        // "\s" (a blank) is read but never written.
        text += escape ? QChar(escape->character) : letter == u's' ? QChar(u' ') : letter;
    }
    return text;
}

} // namespace

TXdgAutoStart::TXdgAutoStart(const QString &appName)
    : m_fileName(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/autostart/") +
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
    WriteFileAtomically(m_fileName, AutoStartDesktopEntry(executablePath));
}

void TXdgAutoStart::SwitchOff()
{
    QFile file(m_fileName);
    if (file.exists() && !file.remove())
        throw EFileError(QStringLiteral("Cannot remove the file \"%1\": %2")
                             .arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
}

QByteArray AutoStartDesktopEntry(const QString &executablePath)
{
    const QString text = DesktopEntryGroup + QStringLiteral("\nType=Application\nName=") +
                         EscapeStringValue(DesktopIdentity::DisplayName()) + QStringLiteral("\nComment=") +
                         EscapeStringValue(DesktopIdentity::Summary()) + QStringLiteral("\nIcon=") +
                         EscapeStringValue(DesktopIdentity::IconName()) + QStringLiteral("\nExec=") +
                         AutoStartCommand(executablePath) + u'\n';
    return text.toUtf8();
}

QString AutoStartCommand(const QString &executablePath)
{
    const QFileInfo program(executablePath);
    const QString name = program.fileName();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    const QString found = QStandardPaths::findExecutable(name);
    const bool foundOnPath =
        !found.isEmpty() && program.exists() && QFileInfo(found).canonicalFilePath() == program.canonicalFilePath();
    return foundOnPath && plainName.match(name).hasMatch() ? name : QuoteExecArgument(executablePath);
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
