// The Windows side of the platform layer, run under Wine by
// scripts/test-windows: the registry with its value types, the Run key, the
// shell's error codes, the pipe to the running copy, devices refused, and
// the ANSI code page for text that is not UTF-8.
#include "frame/settings/contexte.h"
#include "platform/desktop/qtdesktop.h"
#include "platform/os/localchannel.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

// The type of a registry value under HKEY_CURRENT_USER, 0 when it is missing.
DWORD ValueType(const QString &key, const QString &value)
{
    DWORD type = 0;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.utf16()),
                                        reinterpret_cast<const wchar_t *>(value.utf16()), RRF_RT_ANY, &type, nullptr,
                                        nullptr);
    return status == ERROR_SUCCESS ? type : 0;
}

} // namespace

class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private:
    const QString m_key = QStringLiteral("Software\\Olvane\\Tst_windowsplatform");

private slots:
    void init() { QSettings(QStringLiteral("HKEY_CURRENT_USER\\") + m_key, QSettings::NativeFormat).clear(); }

    // Strings are REG_SZ, integers and booleans REG_DWORD, a window's
    // placement in its own key; a value of the wrong type reads as the default.
    void settingsKeepTheirRegistryTypes()
    {
        TkvContexte contexte;
        QVERIFY(contexte.UseRegistry);
        QCOMPARE(contexte.GetAppKey(), QStringLiteral("Tst_windowsplatform"));
        contexte.WriteInitialString(QStringLiteral("DocumentPath"), QStringLiteral("D:\\Diary"));
        contexte.WriteInitialInteger(QStringLiteral("Language"), 3);
        contexte.WriteInitialBool(QStringLiteral("ReportVisible"), true);
        contexte.WriteInteger(contexte.GetFormSection(QStringLiteral("TFrmExport"), {}, {}), QStringLiteral("Left"), 40);
        const QString initial = m_key + QStringLiteral("\\Initial");
        QCOMPARE(ValueType(initial, QStringLiteral("DocumentPath")), DWORD(REG_SZ));
        QCOMPARE(ValueType(initial, QStringLiteral("Language")), DWORD(REG_DWORD));
        QCOMPARE(ValueType(initial, QStringLiteral("ReportVisible")), DWORD(REG_DWORD));
        QCOMPARE(ValueType(m_key + QStringLiteral("\\Settings\\TFrmExport"), QStringLiteral("Left")), DWORD(REG_DWORD));

        TkvContexte again;
        QCOMPARE(again.ReadInitialString(QStringLiteral("DocumentPath")), QStringLiteral("D:\\Diary"));
        QCOMPARE(again.ReadInitialInteger(QStringLiteral("Language"), 0), 3);
        QVERIFY(again.ReadInitialBool(QStringLiteral("ReportVisible"), false));
        QCOMPARE(again.GetDocumentPath(), QStringLiteral("D:\\Diary"));
        QCOMPARE(again.ReadInitialInteger(QStringLiteral("DocumentPath"), 7), 7);
        QCOMPARE(again.ReadInitialString(QStringLiteral("Language"), QStringLiteral("none")), QStringLiteral("none"));
    }

    // The Run value is named after the program and holds its quoted path;
    // switching off twice is no error.
    void startAtLogonUsesTheRunKey()
    {
        TkvContexte contexte;
        const QString run = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
        contexte.SetAutoStart(true);
        contexte.SetAutoStart(true);
        QVERIFY(contexte.GetAutoStart());
        QCOMPARE(ValueType(run, contexte.GetApplicationName()), DWORD(REG_SZ));
        const QString data = QSettings(QStringLiteral("HKEY_CURRENT_USER\\") + run, QSettings::NativeFormat)
                                 .value(contexte.GetApplicationName())
                                 .toString();
        QCOMPARE(data, u'"' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + u'"');
        contexte.SetAutoStart(false);
        contexte.SetAutoStart(false);
        QVERIFY(!contexte.GetAutoStart());
        QCOMPARE(ValueType(run, contexte.GetApplicationName()), DWORD(0));
    }

    // A file without a program for its kind gives the shell's own message,
    // after the file's name.
    void theShellsFailuresBecomeItsMessages()
    {
        InstallQtDesktop();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("notes.unknownkind"));
        WriteFileAtomically(file, "x");
        try {
            OpenDocument(file);
            QFAIL("no error raised");
        } catch (const EToolsError &error) {
            QCOMPARE(error.message(), file + QStringLiteral("\n\n") + ShellErrorText(SE_ERR_NOASSOC));
        }
        const QString missing = dir.filePath(QStringLiteral("missing.txt"));
        try {
            OpenDocument(missing);
            QFAIL("no error raised");
        } catch (const EToolsError &error) {
            QCOMPARE(error.message(), missing + QStringLiteral("\n\n") + ShellErrorText(ERROR_FILE_NOT_FOUND));
        }
    }

    // One server per name; each connection delivers its message.
    void thePipeCarriesMessagesToTheFirstCopy()
    {
        const QString name = QStringLiteral("diarix-test-%1").arg(GetCurrentProcessId());
        TLocalServer server;
        QCOMPARE(server.Listen(name), TLocalServer::TListen::Listening);
        TLocalServer second;
        QCOMPARE(second.Listen(name), TLocalServer::TListen::InUse);
        QSignalSpy received(&server, &TLocalServer::MessageReceived);
        QVERIFY(SendLocalMessage(name, QByteArray("--date 2026-12-24"), 2000));
        const QByteArray large(20000, 'x');
        QVERIFY(SendLocalMessage(name, large, 2000));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received[0][0].toByteArray(), QByteArray("--date 2026-12-24"));
        QCOMPARE(received[1][0].toByteArray(), large);
        QVERIFY(!SendLocalMessage(name + QStringLiteral("-none"), "x", 200));
    }

    // A device name is no diary file: it is refused, not read for ever.
    void devicesAreNotRead()
    {
        QTemporaryDir dir;
        try {
            ReadFileIfExists(dir.filePath(QStringLiteral("NUL")));
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(u"not a regular file"), qPrintable(error.message()));
        }
        const QString file = dir.filePath(QStringLiteral("a.data"));
        WriteFileAtomically(file, "old");
        WriteFileAtomically(file, "new");
        QCOMPARE(ReadFileIfExists(file).value(), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.data")});
    }

    // Text that is not UTF-8 is read in the ANSI code page; text is
    // written as UTF-8.
    void textOutsideUtf8IsReadInTheCodePage()
    {
        QCOMPARE(DecodeLocalText("F\xEAte"), QString::fromLocal8Bit("F\xEAte"));
        QCOMPARE(DecodeLocalText("F\xC3\xAAte"), QStringLiteral("F\u00EAte"));
        QCOMPARE(EncodeLocalText(QStringLiteral("F\u00EAte \u0416")), QByteArray("F\xC3\xAAte \xD0\x96"));
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TestWindowsPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsplatform.moc"
