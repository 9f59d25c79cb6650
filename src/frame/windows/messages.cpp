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

// What a box can show and still fit the screen with its buttons: a line
// of a file quoted in a message may be a whole file long.
constexpr qsizetype MaxLineLength = 400;
constexpr qsizetype LineTailLength = 80;
constexpr qsizetype MaxLines = 24;
constexpr qsizetype LastLinesKept = 3;
const QString Ellipsis(QChar(0x2026));

// The start of an overlong line and its end, where a message names the
// cause; the first lines and the last ones (often the question).
QString Readable(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.size() > MaxLineLength)
            line = line.first(MaxLineLength - LineTailLength - 1) + Ellipsis + line.last(LineTailLength);
    }
    if (lines.size() > MaxLines) {
        const QStringList last = lines.last(LastLinesKept);
        lines.resize(MaxLines - LastLinesKept - 1);
        lines.append(Ellipsis);
        lines.append(last);
    }
    return lines.join(u'\n');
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
    const QString shown = Readable(text);
    switch (kind) {
    case TKind::Information:
        QMessageBox::information(parent, TitleOr(title), shown);
        break;
    case TKind::Warning:
        QMessageBox::warning(parent, TitleOr(title), shown);
        break;
    case TKind::Error:
        QMessageBox::critical(parent, TitleOr(title), shown);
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
    return QMessageBox::warning(parent, TitleOr(title), Readable(question), QMessageBox::Yes | QMessageBox::No,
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
