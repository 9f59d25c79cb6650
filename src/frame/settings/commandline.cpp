#include "frame/settings/commandline.h"

#include "frame/settings/commandlinetexts.h"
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

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QString HelpText(const QCommandLineParser &parser, const QString &program, const TCommandLineTexts &texts)
{
    // The parser names the program after the application object's first
    // argument, and does not know it before that object exists; its own
    // two headings are in English, as no translation is installed yet.
    QString text = parser.helpText();
    text.replace(QStringLiteral("\nOptions:\n"), u'\n' + Utf8(texts.OptionsTitle) + u'\n');
    return Utf8(texts.Usage).arg(program) + text.mid(text.indexOf(u'\n'));
}

TCommandLine Refused(const QString &problem, const QCommandLineParser &parser, const QString &program,
                     const TCommandLineTexts &texts)
{
    TCommandLine refused;
    refused.Action = TCommandLine::TAction::Refuse;
    refused.Text = program + QStringLiteral(": ") + problem + u'\n' + HelpText(parser, program, texts);
    return refused;
}

// An argument that could not be decoded without loss is named in
// undecodable, as far as it could be.
TCommandLine Parse(const QStringList &arguments, const QString &undecodable, QLocale::Language language)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("diarix") : QFileInfo(arguments.constFirst()).fileName();
    const TCommandLineTexts &texts = CommandLineTexts(language);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription((texts.Summary ? Utf8(texts.Summary) : DesktopIdentity::Summary()) +
                                     QStringLiteral(".\n\n") + Utf8(texts.Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Utf8(texts.Help));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, Utf8(texts.Version));
    const QCommandLineOption storage(QStringLiteral("storage"), Utf8(texts.Storage), Utf8(texts.FolderName));
    const QCommandLineOption date(QStringLiteral("date"), Utf8(texts.Date), QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({help, version, storage, date});
    AddToolkitOptions(parser);

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Qt's own text for the rest (a value missing after --storage).
        const QString problem = unknown.isEmpty() ? parser.errorText()
                                                  : Utf8(texts.UnknownOption).arg(unknown.constFirst());
        return Refused(problem, parser, program, texts);
    }
    if (!parser.positionalArguments().isEmpty())
        return Refused(Utf8(texts.UnexpectedArgument).arg(parser.positionalArguments().constFirst()), parser,
                       program, texts);
    if (!undecodable.isEmpty())
        return Refused(Utf8(texts.Undecodable).arg(undecodable), parser, program, texts);

    TCommandLine line;
    if (parser.isSet(help)) {
        line.Action = TCommandLine::TAction::ShowHelp;
        line.Text = HelpText(parser, program, texts);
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
            return Refused(Utf8(texts.EmptyStorage), parser, program, texts);
        line.StorageFolder = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    }
    if (parser.isSet(date)) {
        const QString text = parser.value(date);
        line.Day = ParseIsoDay(text);
        if (!line.Day.isValid())
            return Refused(Utf8(texts.NotADay).arg(text), parser, program, texts);
    }
    return line;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments, QLocale::Language language)
{
    return Parse(arguments, {}, language);
}

TCommandLine ParseCommandLine(int argc, const char *const *argv, QLocale::Language language)
{
    QStringList arguments;
    QString undecodable;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        arguments.append(QFile::decodeName(bytes));
        if (i > 0 && undecodable.isEmpty() && QFile::encodeName(arguments.constLast()) != bytes)
            undecodable = arguments.constLast();
    }
    return Parse(arguments, undecodable, language);
}
