#include "platform/desktop/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QQueue>

#include <functional>

namespace {

template <typename Value> QQueue<std::optional<Value>> &queuedAnswers()
{
    static QQueue<std::optional<Value>> answers;
    return answers;
}

Dialogs::TDialogRequest &lastRequest()
{
    static Dialogs::TDialogRequest request;
    return request;
}

template <typename Value>
std::optional<Value> Answer(Dialogs::TDialogRequest request, const std::function<std::optional<Value>()> &showDialog)
{
    lastRequest() = std::move(request);
    if (!queuedAnswers<Value>().isEmpty())
        return queuedAnswers<Value>().dequeue();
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
    return Answer<QString>({title, initialFolder, {}},
                           [&] { return NonEmpty(QFileDialog::getExistingDirectory(parent, title, initialFolder)); });
}

std::optional<QString> ChooseOpenFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter)
{
    return Answer<QString>({title, initialPath, filter},
                           [&] { return NonEmpty(QFileDialog::getOpenFileName(parent, title, initialPath, filter)); });
}

std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter)
{
    return Answer<QString>({title, initialPath, filter},
                           [&] { return NonEmpty(QFileDialog::getSaveFileName(parent, title, initialPath, filter)); });
}

std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt, const QString &initialText)
{
    return Answer<QString>({title, initialText, {}}, [&]() -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initialText, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    });
}

std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initialColor)
{
    return Answer<QColor>({{}, initialColor, {}}, [&]() -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(initialColor, parent);
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    });
}

std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initialFont)
{
    return Answer<QFont>({{}, initialFont, {}}, [&]() -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initialFont, parent);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    });
}

void QueueAnswer(std::optional<QString> answer)
{
    queuedAnswers<QString>().enqueue(std::move(answer));
}

void QueueColorAnswer(std::optional<QColor> answer)
{
    queuedAnswers<QColor>().enqueue(std::move(answer));
}

void QueueFontAnswer(std::optional<QFont> answer)
{
    queuedAnswers<QFont>().enqueue(std::move(answer));
}

int PendingAnswers()
{
    return static_cast<int>(queuedAnswers<QString>().size() + queuedAnswers<QColor>().size() +
                            queuedAnswers<QFont>().size());
}

const TDialogRequest &LastRequest()
{
    return lastRequest();
}

} // namespace Dialogs
