#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <vector>

// A private X display with a window manager (openbox) and a tray (trayer),
// on which a test drives the real program as a user would: xdotool types
// and clicks, xwininfo and xprop tell what the windows look like.
class TXSession
{
public:
    // The tools a session needs; a test without them is skipped.
    static QString MissingTool()
    {
        for (const char *tool : {"Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QString::fromLatin1(tool);
        }
        return {};
    }

    ~TXSession()
    {
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(3000))
                (*it)->kill();
            (*it)->waitForFinished(3000);
        }
    }

    // Starts the display, the window manager and the tray; false when the
    // display or the tray does not come up. A tray that ends at once (it
    // found the display still busy) is started again.
    bool Start()
    {
        QProcess &server =
            Launch(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForReadyRead(30000)) {
            qWarning("Xvfb did not tell its display");
            return false;
        }
        m_display = u':' + QString::fromLatin1(server.readLine().trimmed());
        Launch(QStringLiteral("openbox"), {});
        for (int attempt = 0; attempt < 3; ++attempt) {
            QProcess &tray = Launch(QStringLiteral("trayer"),
                                    {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                     QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                     QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                                     QStringLiteral("24")},
                                    true);
            // The tray takes the selection once it runs.
            if (WaitFor([&] {
                    return tray.state() != QProcess::Running ||
                           !Windows(QStringLiteral("--class"), QStringLiteral("trayer")).isEmpty();
                }) &&
                tray.state() == QProcess::Running)
                return true;
            qWarning("the tray did not come up: %s", tray.readAllStandardError().constData());
        }
        return false;
    }

    // The environment of a program on this display, with its own home.
    QProcessEnvironment Environment(const QString &home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        const QString runtime = home + QStringLiteral("/.runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Runs an X tool on the display and returns what it printed.
    QString Tool(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        tool.waitForFinished(15000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    void Xdotool(const QStringList &arguments) const { Tool(QStringLiteral("xdotool"), arguments); }

    // The windows xdotool finds, e.g. ("--classname", "diarix").
    QStringList Windows(const QString &by, const QString &pattern, bool onlyVisible = false) const
    {
        QStringList arguments{QStringLiteral("search")};
        if (onlyVisible)
            arguments.append(QStringLiteral("--onlyvisible"));
        arguments << by << pattern;
        return Tool(QStringLiteral("xdotool"), arguments).split(u'\n', Qt::SkipEmptyParts);
    }

    // The client area of a window on the screen.
    QRect Geometry(const QString &window) const
    {
        const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const auto number = [&info](const char *label) {
            const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return pattern.match(info).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
    }

    void Click(QPoint at, int button = 1) const
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QString::number(button)});
        QThread::msleep(300);
    }

    void Type(const QString &text) const
    {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    void Keys(const QStringList &keys) const
    {
        for (const QString &key : keys) {
            Xdotool({QStringLiteral("key"), key});
            QThread::msleep(150);
        }
    }

    // Waits up to timeoutMs for condition() to hold.
    template <typename Condition> static bool WaitFor(Condition condition, int timeoutMs = 20000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

private:
    // The output of a helper goes nowhere, but for the tray's messages,
    // which tell why it did not start.
    QProcess &Launch(const QString &program, const QStringList &arguments, bool keepErrors = false)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!m_display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), m_display);
        process->setProcessEnvironment(environment);
        if (!keepErrors)
            process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, arguments);
        process->waitForStarted();
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    QString m_display;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
