#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class TDiary;

// Between the diary and the window that edits it: writes what was edited
// once the typing pauses, takes in what a sync tool changed in the storage
// folder once it has settled (after that pause while the user types, never
// under the user's fingers), has the window show again what a merge
// changed, and tells the conflicts the writes met.
class TDiarySync final : public QObject
{
    Q_OBJECT

public:
    // What the sync object asks of the window.
    struct TView
    {
        // Something is being edited that the diary does not hold yet (a
        // phone entry whose editor is open).
        std::function<bool()> Editing;
        // Shows again the parts (TDiary::TPart) that a merge changed.
        std::function<void(int parts)> ShowMerged;
        // The program is ending: nothing may wait for an answer.
        std::function<bool()> Terminating;
    };

    TDiarySync(TDiary &diary, QWidget &window, TView view);

    // Something was edited: it is written at the next pause.
    void NoteEdit();
    // The window writes everything itself (at its close): no pause is
    // waited for any more.
    void ForgetPause();
    // Tells the conflicts the writes met since the last time, if any.
    void ShowConflicts();

private:
    void SaveAfterPause();
    void TakeDiskChanges();
    // Shows the problems met, unless they are the ones shown last time: a
    // folder that keeps refusing is told once, not at every pause.
    static void ShowUnlessRepeated(const QStringList &problems, QString &lastShown);

    TDiary &m_diary;
    QWidget &m_window;
    TView m_view;
    QTimer *m_pause;
    // Since the first change that is not saved yet: typing without a pause
    // is saved all the same once this gets too old.
    QElapsedTimer m_unsavedSince;
    QString m_saveProblem;
    bool m_diskChangedWhileTyping = false;
    QString m_diskChangeProblem;
};
