#include "frame/settings/commandline.h"

#include "platform/os/desktopidentity.h"
#include "tools/dates.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Options of Qt's application object, which takes them out of the
// arguments when it is created; they are hidden from the help.
struct TToolkitOption
{
    const char *name;
    bool takesValue;
};
constexpr TToolkitOption ToolkitOptions[] = {
    {"platform", true},     {"platformtheme", true}, {"plugin", true},   {"style", true},
    {"stylesheet", true},   {"display", true},       {"session", true},  {"qwindowgeometry", true},
    {"qwindowtitle", true}, {"qwindowicon", true},   {"reverse", false}, {"widgetcount", false},
};

void AddToolkitOptions(QCommandLineParser &parser)
{
    for (const TToolkitOption &toolkit : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name));
        if (toolkit.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString HelpText(const QCommandLineParser &parser, const QString &program)
{
    // The parser names the program after the application object's first
    // argument, and does not know it before that object exists.
    const QString text = parser.helpText();
    return QStringLiteral("Usage: ") + program + QStringLiteral(" [options]") + text.mid(text.indexOf(u'\n'));
}

TCommandLine Refused(const QString &problem, const QCommandLineParser &parser, const QString &program)
{
    TCommandLine refused;
    refused.Action = TCommandLine::TAction::Refuse;
    refused.Text = program + QStringLiteral(": ") + problem + u'\n' + HelpText(parser, program);
    return refused;
}

// An argument that could not be decoded without loss is named in
// undecodable, as far as it could be.
TCommandLine Parse(const QStringList &arguments, const QString &undecodable)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("diarix") : QFileInfo(arguments.constFirst()).fileName();

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        DesktopIdentity::Summary() +
        QStringLiteral(".\n\n"
                       "Shows a month as a calendar grid with ISO week numbers and, beside it,\n"
                       "the notes of the selected day, a to-do memo and a phone list. Started\n"
                       "again on the same storage folder, it brings the running window to the\n"
                       "front, on the day that --date names."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption storage(QStringLiteral("storage"),
                                     QStringLiteral("Keep the diary in FOLDER for this run; the storage folder of "
                                                    "the parameters stays as it is."),
                                     QStringLiteral("FOLDER"));
    const QCommandLineOption date(QStringLiteral("date"),
                                  QStringLiteral("Open the diary on that day instead of today."),
                                  QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({help, version, storage, date});
    AddToolkitOptions(parser);

    if (!parser.parse(arguments))
        return Refused(parser.errorText(), parser, program);
    if (!parser.positionalArguments().isEmpty())
        return Refused(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()),
                       parser, program);
    if (!undecodable.isEmpty())
        return Refused(QStringLiteral("The argument '%1' is no valid text in the system's encoding.").arg(undecodable),
                       parser, program);

    TCommandLine line;
    if (parser.isSet(help)) {
        line.Action = TCommandLine::TAction::ShowHelp;
        line.Text = HelpText(parser, program);
        return line;
    }
    if (parser.isSet(version)) {
        line.Action = TCommandLine::TAction::ShowVersion;
        line.Text = DesktopIdentity::DisplayName() + u' ' + DesktopIdentity::Version() + u'\n';
        return line;
    }
    if (parser.isSet(storage)) {
        const QString folder = parser.value(storage).trimmed();
        if (folder.isEmpty())
            return Refused(QStringLiteral("The storage folder is empty."), parser, program);
        line.StorageFolder = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    }
    if (parser.isSet(date)) {
        const QString text = parser.value(date);
        line.Day = ParseIsoDay(text);
        if (!line.Day.isValid())
            return Refused(QStringLiteral("'%1' is not a day of the form YYYY-MM-DD.").arg(text), parser, program);
    }
    return line;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    return Parse(arguments, {});
}

TCommandLine ParseCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    QString undecodable;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        arguments.append(QFile::decodeName(bytes));
        if (i > 0 && undecodable.isEmpty() && QFile::encodeName(arguments.constLast()) != bytes)
            undecodable = arguments.constLast();
    }
    return Parse(arguments, undecodable);
}
