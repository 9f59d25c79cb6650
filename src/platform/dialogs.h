#pragma once

#include <QString>

#include <optional>

class QWidget;

// The program's modal file, folder and one-line input dialogs. Each returns
// the user's answer, or nothing on Cancel. Tests queue the next answers so
// that no dialog is ever shown.
namespace Dialogs {

std::optional<QString> ChooseFolder(QWidget *parent, const QString &title, const QString &initialFolder);
std::optional<QString> ChooseOpenFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter);
std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &title, const QString &initialPath,
                                      const QString &filter);
std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt,
                               const QString &initialText);

// Test hook: the next dialog, of whatever kind, returns this answer at once
// (nothing = Cancel). Answers are used in the order they were queued.
void QueueAnswer(std::optional<QString> answer);
// Answers queued but not used yet; a test checks it is zero at its end.
int PendingAnswers();

} // namespace Dialogs
