#pragma once

#include "app/mainsettings.h"
#include "calendar/readers/notesmatcher.h"
#include "frame/windows/basemainform.h"

#include <QElapsedTimer>
#include <QKeyCombination>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDate;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TDiary;
class TFileNotice;
struct TDiaryWrite;
class TFindAllPanel;
class TGridNotesBox;
class TNotesMirror;
class TTypedNotes;
class TkvCalendar;
class TkvLabel;
class TkvLabelLink;
class TMonthIniFile;
class TMonthPrintJob;
class TPhoneListModel;
class TPhonePage;
class TTrayIcon;

// The program's main window: the month grid with the selected day's date
// above it, and beside it the day's notes, the document links, the search
// bar and the pages of the to-do memo, the phone list and the day's marks.
// It shows and edits a diary, which holds the data and writes them; the
// window reads its settings when it is created and writes them when it
// closes.
class TfrmMainDiarix final : public TFrmBaseMain
{
    Q_OBJECT

public:
    // Over a diary that this copy claimed.
    explicit TfrmMainDiarix(std::unique_ptr<TDiary> diary, QWidget *parent = nullptr);
    // Over the storage folder of the settings, unclaimed.
    explicit TfrmMainDiarix(QWidget *parent = nullptr);
    ~TfrmMainDiarix() override;

    TkvCalendar *Calendar() const { return m_calendar; }
    TDiary &Diary() const { return *m_diary; }
    TMonthIniFile *Store() const;
    TPhoneListModel *PhoneList() const { return m_phoneList; }

    void RemoveBlankPhoneRows();
    // Path and caption of document link 1, or of link 2 for any other index.
    void SetDocument(const QString &path, int index);
    void ShowDay();
    // Moves the grid to the day.
    void ShowDate(const QDate &day);
    void SetTrayMode(bool enabled);
    void cmShowMainFormClick();
    void cmParametersClick();

    // Closes the window on a request from the system to end the program:
    // open dialogs are closed, a failure to write is reported without
    // waiting for an answer, and the window closes in any case.
    void CloseForTermination();

    // True while ShowDay fills the day view, whose change notifications
    // then write nothing back.
    bool ShowingDay = false;
    QString Doc1Path;
    QString Doc2Path;
    bool TrayIconEnabled = true;

signals:
    // The window closed, which ends the program.
    void Closed();

protected:
    void FormCreate() override;
    void FormClose() override;
    void PopupMenuPopup() override;
    void EndSession() override;

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the controls (mainwindowlayout.cpp).
    void CreateControls();
    QWidget *CreateCalendarPanel();
    QWidget *CreateDatePanel(QWidget *parent);
    QWidget *CreateRightPanel();
    QWidget *CreateToDoPanel(QWidget *parent);
    QWidget *CreateDocPanel(QWidget *parent);
    QWidget *CreateSearchPanel(QWidget *parent);
    QWidget *CreateInfosPage(QWidget *parent);
    // The list of every day found, made the first time it is asked for.
    TFindAllPanel *FindAllPanel();
    void CreatePopupItems();
    void CreateTrayIcon();
    void ConnectControls();
    void _pnDocResize();

    // Settings (mainwindow.cpp).
    TMainSettings DesignSettings() const;
    TMainSettings CurrentSettings() const;
    // The window font, which the date, the menus and the dialogs follow.
    void ApplyFont(const QFont &windowFont);
    void SetRightPanelWidth(int width);
    // The right panel's width when none is stored yet: that of every tab of
    // its page control and of both document links in full.
    int RightPanelWidthNeeded() const;
    void SetNotesPanelHeight(int height);
    // The user's name of field 1 or 2, shown as written ("&" included).
    QString FieldCaption(int field) const;
    void SetFieldCaption(int field, const QString &caption);
    // The mark captions a day's tooltip names.
    void UpdateMarkCaptions();

    // The to-do memo and the phone list (mainwindow.cpp), as the diary
    // holds them.
    void LoadToDo();
    void LoadPhoneList();
    void ShowToDo();
    void ShowPhoneList();
    // Reads a side file through the diary and shows it; a file that could
    // not be read leaves its control closed to typing, saying why.
    void LoadSideFile(QWidget *control, void (TDiary::*load)(), bool (TDiary::*loaded)() const,
                      void (TfrmMainDiarix::*show)());
    // A side file that could not be read leaves its control read-only with
    // the problem shown; an empty problem makes it editable again.
    void ShowUnreadableSideFile(QWidget *control, const QString &problem);
    // Writes what changed of the given parts of the diary; returns what
    // failed, one message per file, which keeps its changes.
    QStringList SaveDiary(int parts);
    bool MayCloseDespite(const QStringList &problems);

    // Saving once the user stops typing (idlesave.cpp).
    void CreateIdleSave();
    void NoteEdit();
    void SaveAfterPause();
    void ShowConflicts();
    // Shows the problems met, unless they are the ones shown last time: a
    // folder that keeps refusing is told once, not at every pause.
    static void ShowUnlessRepeated(const QStringList &problems, QString &lastShown);

    // Changes that a sync tool brings in while the program runs
    // (storagesync.cpp): merged once they have settled, or after the pause
    // when the user is typing, and shown again.
    void TakeDiskChanges();
    void ShowMerged(int parts);
    // Shows again what a merge changed, tells of the conflicts in the
    // notice line and shows the problems, unless they are lastProblem.
    void ShowWritten(const TDiaryWrite &written, QString &lastProblem);
    void ShowMergedDay();
    void ShowDayMarks(int col, int row);

    // The commands (parameterscommand.cpp, searchbar.cpp, documentlinks.cpp).
    void SwitchStorageFolder();
    void SearchNotesTowards(bool forward);
    void FindAllNotesClick();
    TAccents SearchAccents() const;
    // Writes what was typed in the selected day before a search reads the
    // files.
    void FlushTypedNotes();
    void OpenDocumentLink(int index);
    TMonthPrintJob PrintJob() const;

    // The day view (dayview.cpp).
    void CalendarChange();
    void CalendarDblClick();
    void _meDayDataChange();
    void _meDayDataGridChange();
    // The day's text is typed in a notes box; the diary reads it from there
    // when it needs it.
    void StoreDayNotes(const TTypedNotes &typed);
    void cbHolidayClick();
    void _cbField1Click();
    void _cbField2Click();
    void StoreFieldMark(int field);
    void _lbDateDblClick();
    void MoveDays(int days);

    // The window's keys (mainkeys.cpp): one table, each key working
    // wherever the focused control does not need it itself.
    enum class TKeyPlace
    {
        Anywhere,
        // Not in a memo, whose Shift+arrows select text.
        OutsideMemos,
        // Not in a text box or the phone list, which page and go to
        // their start themselves.
        OutsideEditors,
        OnGrid,
        InSearchBar,
    };
    struct TMainKey
    {
        QKeyCombination Key;
        TKeyPlace Place;
        std::function<void()> Run;
        // Held besides the key's own modifiers, Ctrl and Alt change nothing.
        bool OtherModifiersAllowed = false;
        // The button that does the same; a screen reader names the key in
        // its description.
        QWidget *Button = nullptr;
    };
    void CreateKeys();
    // focused: the control the key goes to.
    bool FormShortCut(const QKeyEvent &key, QWidget *focused);
    bool KeyApplies(const TMainKey &entry, const QKeyEvent &key, QWidget *focused) const;
    void ShowSearchBar();
    void CloseSearchBar();
    void SearchFromKeys(bool forward);
    void EditDayNotes();
    void RunMenuItem(QAction *item);
    void PopupCommandMenuAtFocus();
    void PopupCommandMenu(QWidget *at);

    // Names and descriptions for screen readers, from the captions and
    // hints, so that they follow the language (mainaccessibility.cpp).
    void NameControlsForScreenReaders();

    // The notification area (traymode.cpp).
    void AppMinimize();
    void RetryTrayIcon();
    void _sbSearchClick();

    std::unique_ptr<TDiary> m_diary;
    // The text of each notes box; both show one text (TNotesMirror).
    TNotesMirror *m_notesMirror = nullptr;
    std::unique_ptr<TTypedNotes> m_typedInMemo;
    std::unique_ptr<TTypedNotes> m_typedInGridBox;
    TkvCalendar *m_calendar = nullptr;
    TPhoneListModel *m_phoneList = nullptr;

    QSplitter *Splitter1 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QWidget *_pnRight = nullptr;
    QWidget *_pnTopMemo = nullptr;
    QToolButton *_sbPrevYear = nullptr;
    QToolButton *_sbPrev = nullptr;
    QToolButton *_sbPrevDay = nullptr;
    QToolButton *_sbNextDay = nullptr;
    QToolButton *_sbNext = nullptr;
    QToolButton *_sbNextYear = nullptr;
    QToolButton *sbMenu = nullptr;
    TkvLabel *_lbDate = nullptr;
    TkvLabel *lbDayNotes = nullptr;
    QPlainTextEdit *_meDayData = nullptr;
    QWidget *_pnDoc = nullptr;
    QToolButton *_sbSearch = nullptr;
    TkvLabelLink *_sbDoc1 = nullptr;
    TkvLabelLink *_sbDoc2 = nullptr;
    QWidget *_pnSearch = nullptr;
    QToolButton *_sbsearchbefore = nullptr;
    QLineEdit *edSearch = nullptr;
    QToolButton *_sbsearchafter = nullptr;
    QCheckBox *cbIgnoreAccents = nullptr;
    QToolButton *sbFindAll = nullptr;
    // Null until the first "Find all".
    TFindAllPanel *_pnFindAll = nullptr;
    QTabWidget *PageControl = nullptr;
    QPlainTextEdit *moToDo = nullptr;
    // The phone list's page, whose grid (dgPhone) is built when it first
    // shows.
    TPhonePage *tsTel = nullptr;
    QCheckBox *cbHoliday = nullptr;
    QCheckBox *_cbField1 = nullptr;
    QCheckBox *_cbField2 = nullptr;
    TkvLabel *_lbStatus = nullptr;
    TFileNotice *m_fileNotice = nullptr;
    TGridNotesBox *_meDayDataGrid = nullptr;
    QAction *cmParameters = nullptr;
    QAction *cmPrint = nullptr;
    QAction *cmSavePdf = nullptr;
    QAction *cmExport = nullptr;
    QAction *cmReport = nullptr;
    QAction *cmShowMainForm = nullptr;
    TTrayIcon *TrayIcon = nullptr;

    std::vector<TMainKey> m_keys;
    QTimer *m_idleSave = nullptr;
    // Since the first change that is not saved yet: typing without a pause
    // is saved all the same once this gets too old.
    QElapsedTimer m_unsavedSince;
    // The last problem an idle save showed, so that a folder that keeps
    // refusing writes does not repeat it at every pause.
    QString m_idleSaveProblem;
    bool m_diskChangedWhileTyping = false;
    QString m_diskChangeProblem;

    // A tray that is not there yet (the panel starts after the program) is
    // looked for again for a while.
    QTimer *m_trayRetry = nullptr;
    int m_trayRetriesLeft = 0;
    bool m_hiddenToTray = false;
    bool m_terminating = false;
};
