#pragma once

#include <QProcess>
#include <QString>
#include <QTest>

// One copy of the program on a storage folder of its own: diarycopy, the
// main window driven by commands (see diarycopy.cpp), in a process of its
// own.
class TDiaryCopy
{
public:
    explicit TDiaryCopy(const QString &folder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DIARIX_DIARY_COPY), {folder});
        m_process.waitForStarted();
    }
    ~TDiaryCopy()
    {
        if (m_process.state() == QProcess::Running) {
            Ask(QStringLiteral("quit"));
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }

    // Sends a command and waits for its answer, letting the sync run.
    QString Ask(const QString &command)
    {
        m_process.write((command + u'\n').toUtf8());
        for (int waited = 0; !m_process.canReadLine() && waited < 20000; waited += 10)
            QTest::qWait(10);
        QString answer = QString::fromUtf8(m_process.readLine());
        if (answer.endsWith(u'\n'))
            answer.chop(1);
        return answer;
    }

    QString Notes(const QString &day)
    {
        return Ask(QStringLiteral("notes ") + day).mid(6).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }

private:
    QProcess m_process;
};

