#include "frame/windows/messages.h"

#include "platform/os/systemlog.h"

#include <QApplication>
#include <QList>

#include <optional>
#include <utility>

namespace {

struct TAnswers
{
    QList<QMessageBox::StandardButton> Queued;
    Messages::TAnswerer Answerer;
    QStringList Answered;
};

TAnswers &Answers()
{
    static TAnswers answers;
    return answers;
}

// The answer given in advance to a box, if any; the box's text is kept.
std::optional<QMessageBox::StandardButton> AnswerInAdvance(const QString &text)
{
    TAnswers &answers = Answers();
    std::optional<QMessageBox::StandardButton> answer;
    if (!answers.Queued.isEmpty())
        answer = answers.Queued.takeFirst();
    else if (answers.Answerer)
        answer = answers.Answerer(text);
    if (answer)
        answers.Answered.append(text);
    return answer;
}

QString TitleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

} // namespace

namespace Messages {

void Show(TKind kind, const QString &text, QWidget *parent, const QString &title)
{
    if (AnswerInAdvance(text))
        return;
    if (!parent)
        parent = QApplication::activeWindow();
    switch (kind) {
    case TKind::Information:
        QMessageBox::information(parent, TitleOr(title), text);
        break;
    case TKind::Warning:
        QMessageBox::warning(parent, TitleOr(title), text);
        break;
    case TKind::Error:
        QMessageBox::critical(parent, TitleOr(title), text);
        break;
    }
}

void ShowError(const QString &text)
{
    Show(TKind::Error, text);
}

bool Confirm(const QString &question, QWidget *parent, const QString &title)
{
    if (const auto answer = AnswerInAdvance(question))
        return *answer == QMessageBox::Yes;
    return QMessageBox::warning(parent, TitleOr(title), question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void Report(const QString &text)
{
    ReportToSystemLog(text);
}

void QueueAnswer(QMessageBox::StandardButton answer)
{
    Answers().Queued.append(answer);
}

void SetAnswerer(TAnswerer answerer)
{
    Answers().Answerer = std::move(answerer);
}

QStringList TakeAnswered()
{
    return std::exchange(Answers().Answered, {});
}

} // namespace Messages
