#include "platform/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QQueue>

#include <functional>

namespace {

QQueue<std::optional<QString>> &queuedAnswers()
{
    static QQueue<std::optional<QString>> answers;
    return answers;
}

std::optional<QString> Answer(const std::function<std::optional<QString>()> &showDialog)
{
    if (!queuedAnswers().isEmpty())
        return queuedAnswers().dequeue();
    return showDialog();
}

std::optional<QString> NonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

namespace Dialogs {

std::optional<QString> ChooseFolder(QWidget *parent, const QString &title, const QString &initialFolder)
{
    return Answer([&] { return NonEmpty(QFileDialog::getExistingDirectory(parent, title, initialFolder)); });
}

std::optional<QString> ChooseOpenFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter)
{
    return Answer([&] { return NonEmpty(QFileDialog::getOpenFileName(parent, title, initialPath, filter)); });
}

std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter)
{
    return Answer([&] { return NonEmpty(QFileDialog::getSaveFileName(parent, title, initialPath, filter)); });
}

std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt, const QString &initialText)
{
    return Answer([&]() -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initialText, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    });
}

void QueueAnswer(std::optional<QString> answer)
{
    queuedAnswers().enqueue(std::move(answer));
}

int PendingAnswers()
{
    return static_cast<int>(queuedAnswers().size());
}

} // namespace Dialogs
