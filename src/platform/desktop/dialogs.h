#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

// The program's modal file, folder, one-line input, colour and font
// dialogs. Each returns the user's answer, or nothing on Cancel. Tests queue
// the next answers so that no dialog is ever shown.
namespace Dialogs {

std::optional<QString> ChooseFolder(QWidget *parent, const QString &title, const QString &initialFolder);
std::optional<QString> ChooseOpenFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter);
std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter);
std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt,
                               const QString &initialText);
std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initialColor);
std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initialFont);

// Test hook: the next file, folder or input dialog returns this answer at
// once (nothing = Cancel). Answers are used in the order they were queued.
void QueueAnswer(std::optional<QString> answer);
// The same for the next colour and font dialogs.
void QueueColorAnswer(std::optional<QColor> answer);
void QueueFontAnswer(std::optional<QFont> answer);
// Answers of every kind queued but not used yet; a test checks it is zero
// at its end.
int PendingAnswers();

// Test hook: what the last dialog was opened with, answered or shown.
struct TDialogRequest
{
    QString Title;
    QVariant Initial; // path, folder, text, colour or font
    QString Filter;
};
const TDialogRequest &LastRequest();

} // namespace Dialogs
