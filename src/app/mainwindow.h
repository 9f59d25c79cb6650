#pragma once

#include "app/mainsettings.h"
#include "app/windowkeys.h"
#include "frame/windows/basemainform.h"

#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QDate;
class QCheckBox;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TDiary;
class TGridNotesBox;
class TDiarySync;
class TNotesMirror;
class TTypedNotes;
class TkvCalendar;
class TkvLabel;
class TkvLabelLink;
class TMonthIniFile;
class TMonthPrintJob;
class TPhoneListModel;
class TPhonePage;
class TSearchBar;
class TTrayMode;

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
    TTrayMode &TrayMode() const { return *m_trayMode; }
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
    QWidget *CreateInfosPage(QWidget *parent);
    void CreatePopupItems();
    void ConnectControls();
    void _pnDocResize();

    // Settings (mainwindow.cpp).
    TMainSettings DesignSettings() const;
    TMainSettings CurrentSettings() const;
    // The grid's look, and the holidays the diary marks.
    void ApplyCalendarSettings(const TCalendarSettings &settings);
    // The font the user picked for the window, which the date, the menus
    // and the dialogs follow; until then the window shows the desktop's.
    void ApplyUserFont(const QFont &windowFont);
    void SetRightPanelWidth(int width);
    // The right panel's width when none is stored yet: that of every tab of
    // its page control and of both document links in full.
    int RightPanelWidthNeeded() const;
    void SetNotesPanelHeight(int height);
    // The user's name of field 1 or 2, shown as written ("&" included).
    QString FieldCaption(int field) const;
    void SetFieldCaption(int field, const QString &caption);
    // The check box's own text, with its access letter marked by "&".
    void SetFieldButtonText(int field, const QString &text);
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

    // Saving once the user stops typing, and the changes that a sync tool
    // brings in while the program runs (TDiarySync).
    void CreateDiarySync(QWidget *noticeParent);
    void NoteEdit();
    // What a merge changed, shown again (storagesync.cpp).
    void ShowMerged(int parts);
    void ShowMergedDay();
    void ShowDayMarks(int col, int row);

    // The commands (parameterscommand.cpp, documentlinks.cpp).
    void SwitchStorageFolder();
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

    // The window's keys (mainkeys.cpp): one table, the search bar's rows
    // included, each key working wherever the focused control does not
    // need it itself.
    void CreateKeys();
    // focused: the control the key goes to.
    bool FormShortCut(const QKeyEvent &key, QWidget *focused);
    bool KeyApplies(const TWindowKey &entry, const QKeyEvent &key, QWidget *focused) const;
    void EditDayNotes();
    void RunMenuItem(QAction *item);
    void PopupCommandMenuAtFocus();
    void PopupCommandMenu(QWidget *at);

    // Names and descriptions for screen readers, from the captions and
    // hints, so that they follow the language (mainaccessibility.cpp).
    void NameControlsForScreenReaders();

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
    TSearchBar *m_searchBar = nullptr;
    TkvLabelLink *_sbDoc1 = nullptr;
    TkvLabelLink *_sbDoc2 = nullptr;
    QTabWidget *PageControl = nullptr;
    QPlainTextEdit *moToDo = nullptr;
    // The phone list's page, whose grid (dgPhone) is built when it first
    // shows.
    TPhonePage *tsTel = nullptr;
    QCheckBox *cbHoliday = nullptr;
    QCheckBox *_cbField1 = nullptr;
    QCheckBox *_cbField2 = nullptr;
    TkvLabel *_lbStatus = nullptr;
    TGridNotesBox *_meDayDataGrid = nullptr;
    QAction *cmParameters = nullptr;
    QAction *cmPrint = nullptr;
    QAction *cmSavePdf = nullptr;
    QAction *cmExport = nullptr;
    QAction *cmReport = nullptr;
    TTrayMode *m_trayMode = nullptr;

    std::vector<TWindowKey> m_keys;
    TDiarySync *m_diarySync = nullptr;
    bool m_terminating = false;
    bool m_userFont = false;
};
