#include "app/mainwindow.h"

#include "app/appstrings.h"
#include "app/exportcommand.h"
#include "app/onlinehelp.h"
#include "app/phonegrid.h"
#include "app/phonelistmodel.h"
#include "app/reportcommand.h"
#include "app/storageclaim.h"
#include "calendar/diary.h"
#include "calendar/kvcalendar.h"
#include "calendar/monthinifile.h"
#include "controls/kvlabellink.h"
#include "controls/trayicon.h"
#include "frame/contexte.h"
#include "frame/language.h"
#include "frame/stringlist.h"
#include "platform/systemlog.h"
#include "tools/datafile.h"
#include "tools/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int RightPanelMinimum = 120;
constexpr int NotesPanelMinimum = 80;

QString DefaultFieldCaption(int index)
{
    return QStringLiteral("Field %1").arg(index);
}

// A button's text marks its shortcut letter with "&"; a user's own text
// keeps every "&" as written.
QString AsButtonText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

QString FromButtonText(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

namespace {

std::unique_ptr<TDiary> UnclaimedDiary(const QString &storageFolder)
{
    auto diary = std::make_unique<TDiary>(LocalServerChannel);
    diary->Open(storageFolder);
    return diary;
}

} // namespace

TfrmMainDiarix::TfrmMainDiarix(std::unique_ptr<TDiary> diary, QWidget *parent)
    : TFrmBaseMain(parent)
    , m_diary(std::move(diary))
{
    CreateControls();
    ConnectControls();
}

TfrmMainDiarix::TfrmMainDiarix(QWidget *parent)
    : TfrmMainDiarix(UnclaimedDiary(GlobalContexte->GetDocumentPath()), parent)
{}

TfrmMainDiarix::~TfrmMainDiarix()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

TMonthIniFile *TfrmMainDiarix::Store() const
{
    return &m_diary->Store();
}

void TfrmMainDiarix::ConnectControls()
{
    connect(m_calendar, &TkvCalendar::OnChange, this, &TfrmMainDiarix::CalendarChange);
    connect(m_calendar, &TkvBaseGrid::OnDblClick, this, &TfrmMainDiarix::CalendarDblClick);
    connect(_sbPrevYear, &QToolButton::clicked, m_calendar, &TkvCalendar::YearBack);
    connect(_sbPrev, &QToolButton::clicked, m_calendar, &TkvCalendar::MonthBack);
    connect(_sbPrevDay, &QToolButton::clicked, this, [this] { MoveDays(-1); });
    connect(_sbNextDay, &QToolButton::clicked, this, [this] { MoveDays(1); });
    connect(_sbNext, &QToolButton::clicked, m_calendar, &TkvCalendar::MonthForward);
    connect(_sbNextYear, &QToolButton::clicked, m_calendar, &TkvCalendar::YearForward);
    connect(_lbDate, &TkvCustomLabel::OnDblClick, this, &TfrmMainDiarix::_lbDateDblClick);
    connect(_meDayData, &QPlainTextEdit::textChanged, this, &TfrmMainDiarix::_meDayDataChange);
    connect(_meDayDataGrid, &QPlainTextEdit::textChanged, this, &TfrmMainDiarix::_meDayDataGridChange);
    connect(cbHoliday, &QCheckBox::toggled, this, &TfrmMainDiarix::cbHolidayClick);
    connect(_cbField1, &QCheckBox::toggled, this, &TfrmMainDiarix::_cbField1Click);
    connect(_cbField2, &QCheckBox::toggled, this, &TfrmMainDiarix::_cbField2Click);
    connect(_sbSearch, &QToolButton::toggled, this, &TfrmMainDiarix::_sbSearchClick);
    connect(_sbsearchbefore, &QToolButton::clicked, this, [this] { SearchNotesTowards(false); });
    connect(_sbsearchafter, &QToolButton::clicked, this, [this] { SearchNotesTowards(true); });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { SearchNotesTowards(true); });
    connect(_sbDoc1, &TkvCustomLabel::OnClick, this, [this] { OpenDocumentLink(1); });
    connect(_sbDoc2, &TkvCustomLabel::OnClick, this, [this] { OpenDocumentLink(2); });

    connect(moToDo, &QPlainTextEdit::textChanged, this, [this] {
        m_diary->SetToDoText(moToDo->toPlainText());
        NoteEdit();
    });
    const auto phoneListEdited = [this] {
        m_diary->SetPhoneEntries(m_phoneList->Entries());
        NoteEdit();
    };
    connect(m_phoneList, &QAbstractItemModel::dataChanged, this, phoneListEdited);
    connect(m_phoneList, &QAbstractItemModel::rowsInserted, this, phoneListEdited);
    // A later start on the storage folder brings this window to the front.
    connect(m_diary.get(), &TDiary::OtherCopyStarted, this, &TfrmMainDiarix::cmShowMainFormClick);
    connect(m_idleSave, &QTimer::timeout, this, &TfrmMainDiarix::SaveAfterPause);
    // Shown once the write that met the conflict is done.
    connect(&DataFileConflicts(), &TFileConflicts::Raised, this, &TfrmMainDiarix::ShowConflicts, Qt::QueuedConnection);

    connect(cmParameters, &QAction::triggered, this, &TfrmMainDiarix::cmParametersClick);
    connect(cmExport, &QAction::triggered, this,
            [this] { RunExportCommand(this, *m_diary, m_calendar->Layout(), m_calendar->JoursFeries); });
    connect(cmReport, &QAction::triggered, this,
            [this] { RunReportCommand(*m_diary, FieldCaption(1), FieldCaption(2)); });

    connect(cmShowMainForm, &QAction::triggered, this, &TfrmMainDiarix::cmShowMainFormClick);
    connect(TrayIcon, &TTrayIcon::OnDblClick, this, &TfrmMainDiarix::cmShowMainFormClick);
    // Many Linux trays report a single activation and never a double click.
    connect(TrayIcon, &TTrayIcon::OnClick, this, [this] {
        if (m_hiddenToTray)
            cmShowMainFormClick();
    });
    connect(m_trayRetry, &QTimer::timeout, this, &TfrmMainDiarix::RetryTrayIcon);

    OnLanguageApplied = [this](TkvForm *) {
        m_phoneList->RefreshHeaders();
        GlobalLanguage->HelpAddress = OnlineHelpAddress();
    };
    qApp->installEventFilter(this);
}

void TfrmMainDiarix::RemoveBlankPhoneRows()
{
    m_phoneList->RemoveBlankRows();
}

void TfrmMainDiarix::SetDocument(const QString &path, int index)
{
    const bool first = index == 1;
    (first ? Doc1Path : Doc2Path) = path;
    QString caption = first ? QStringLiteral("Doc1") : QStringLiteral("Doc2");
    if (!path.trimmed().isEmpty()) {
        // The file name without its last extension.
        const QString portable = QDir::fromNativeSeparators(path);
        const QString name = portable.mid(portable.lastIndexOf(u'/') + 1);
        const qsizetype dot = name.lastIndexOf(u'.');
        caption = dot < 0 ? name : name.left(dot);
    }
    (first ? _sbDoc1 : _sbDoc2)->SetCaption(caption);
}

TMainSettings TfrmMainDiarix::DesignSettings() const
{
    TMainSettings settings;
    settings.FontName = font().family();
    settings.FontSize = font().pointSize();
    return settings;
}

TMainSettings TfrmMainDiarix::CurrentSettings() const
{
    TMainSettings settings;
    settings.TrayIcon = TrayIconEnabled;
    settings.Splitter = _pnRight->width();
    settings.SplitterNotes = _pnTopMemo->height();
    settings.JoursFeriesDefaut = m_calendar->JoursFeriesDefaut;
    settings.JoursFerieFile = m_calendar->JoursFerieFile;
    settings.Annual = m_calendar->Annual;
    settings.ReportVisible = cmReport->isVisible();
    // The bar counts as shown also while the window hides in the tray.
    settings.SearchVisible = !_pnSearch->isHidden();
    settings.C1 = m_calendar->Color1;
    settings.C2 = m_calendar->Color2;
    settings.CH = m_calendar->ColorHoliday;
    settings.CF1 = m_calendar->ColorField1;
    settings.CF2 = m_calendar->ColorField2;
    settings.ColorChange = m_calendar->ColorChange;
    settings.StartOfWeek = m_calendar->StartOfWeek();
    settings.Field1 = FieldCaption(1);
    settings.Field2 = FieldCaption(2);
    settings.Doc1 = Doc1Path;
    settings.Doc2 = Doc2Path;
    settings.ColPhone0 = dgPhone->columnWidth(0);
    settings.ColPhone1 = dgPhone->columnWidth(1);
    settings.ColPhone2 = dgPhone->columnWidth(2);
    settings.FontName = font().family();
    settings.FontSize = font().pointSize();
    return settings;
}

void TfrmMainDiarix::ApplyFont(const QFont &windowFont)
{
    setFont(windowFont);
    QFont dateFont = _lbDate->font();
    dateFont.setFamily(windowFont.family());
    _lbDate->setFont(dateFont);
    // Menus are windows of their own and do not inherit the font.
    PopupMenu()->setFont(windowFont);
    LanguageMenu()->setFont(windowFont);
}

QString TfrmMainDiarix::FieldCaption(int field) const
{
    return FromButtonText((field == 1 ? _cbField1 : _cbField2)->text());
}

void TfrmMainDiarix::SetFieldCaption(int field, const QString &caption)
{
    (field == 1 ? _cbField1 : _cbField2)->setText(AsButtonText(caption));
}

void TfrmMainDiarix::SetRightPanelWidth(int width)
{
    width = std::max(width, RightPanelMinimum);
    const int room = Splitter1->width() - Splitter1->handleWidth();
    Splitter1->setSizes({std::max(room - width, 1), width});
}

void TfrmMainDiarix::SetNotesPanelHeight(int height)
{
    height = std::max(height, NotesPanelMinimum);
    const int room = Splitter2->height() - Splitter2->handleWidth();
    Splitter2->setSizes({height, std::max(room - height, 1)});
}

void TfrmMainDiarix::FormCreate()
{
    RegisterAppStrings(*GlobalStrings);
    TFrmBaseMain::FormCreate();
    const TMainSettings settings = TMainSettings::Read(*GlobalContexte, DesignSettings());
    TrayIconEnabled = settings.TrayIcon;
    SetTrayMode(TrayIconEnabled);
    GlobalLanguage->HelpAddress = OnlineHelpAddress();
    QFont windowFont = font();
    windowFont.setFamily(settings.FontName);
    if (settings.FontSize > 0)
        windowFont.setPointSize(settings.FontSize);
    ApplyFont(windowFont);
    SetRightPanelWidth(settings.Splitter);
    SetNotesPanelHeight(settings.SplitterNotes);
    m_calendar->Color1 = settings.C1;
    m_calendar->Color2 = settings.C2;
    m_calendar->ColorHoliday = settings.CH;
    m_calendar->ColorField1 = settings.CF1;
    m_calendar->ColorField2 = settings.CF2;
    m_calendar->ColorChange = settings.ColorChange;
    m_calendar->JoursFeriesDefaut = settings.JoursFeriesDefaut;
    m_calendar->JoursFerieFile = settings.JoursFerieFile;
    m_calendar->Annual = settings.Annual;

    // A step that fails is reported once the window is up; the steps that
    // do not need it still run, so that the window holds every setting.
    QStringList problems;
    Attempt(problems, [&] { m_calendar->SetStartOfWeek(settings.StartOfWeek); });
    m_calendar->LbStatus = _lbStatus;
    cmReport->setVisible(settings.ReportVisible);
    _pnSearch->setVisible(settings.SearchVisible);
    _sbSearch->setChecked(settings.SearchVisible);
    SetDocument(settings.Doc1, 1);
    SetDocument(settings.Doc2, 2);
    SetFieldCaption(1, settings.Field1.isEmpty() ? DefaultFieldCaption(1) : settings.Field1);
    SetFieldCaption(2, settings.Field2.isEmpty() ? DefaultFieldCaption(2) : settings.Field2);
    Attempt(problems, [&] { m_calendar->ReloadData(); });
    m_calendar->update();
    Attempt(problems, [&] { ShowDay(); });
    Attempt(problems, [&] { LoadToDo(); });
    Attempt(problems, [&] { LoadPhoneList(); });
    dgPhone->SetColumnWidths(settings.ColPhone0, settings.ColPhone1, settings.ColPhone2);
    if (!problems.isEmpty())
        ShowWhenRunning(problems.join(QStringLiteral("\n\n")));
}

void TfrmMainDiarix::LoadToDo()
{
    const auto shown = qScopeGuard([this] { ShowToDo(); });
    m_diary->LoadToDo();
}

void TfrmMainDiarix::LoadPhoneList()
{
    const auto shown = qScopeGuard([this] { ShowPhoneList(); });
    m_diary->LoadPhoneList();
}

void TfrmMainDiarix::ShowToDo()
{
    // What is shown is no edit.
    const QSignalBlocker unchanged(moToDo);
    moToDo->setPlainText(m_diary->ToDoText());
}

void TfrmMainDiarix::ShowPhoneList()
{
    m_phoneList->SetEntries(m_diary->PhoneEntries());
}

QStringList TfrmMainDiarix::SaveDiary(int parts)
{
    if (parts == TDiary::Everything)
        m_idleSave->stop();
    // Blank entries are not written; they stay in the list while the user
    // may still be filling them in.
    if (parts & TDiary::PhoneList)
        RemoveBlankPhoneRows();
    return m_diary->SaveLoaded(parts);
}

bool TfrmMainDiarix::MayCloseDespite(const QStringList &problems)
{
    if (m_terminating) {
        // Nothing may hold up the end of the session.
        for (const QString &problem : problems)
            ReportToSystemLog(problem);
        return true;
    }
    const QString question =
        problems.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nClose anyway and lose the unsaved changes?");
    return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void TfrmMainDiarix::closeEvent(QCloseEvent *event)
{
    const QStringList problems = SaveDiary(TDiary::Everything);
    // The event loop may not run again to show them later.
    ShowConflicts();
    if (!problems.isEmpty() && !MayCloseDespite(problems)) {
        event->ignore();
        return;
    }
    TFrmBaseMain::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TfrmMainDiarix::FormClose()
{
    TFrmBaseMain::FormClose();
    CurrentSettings().Write(*GlobalContexte);
}

void TfrmMainDiarix::EndSession()
{
    CloseForTermination();
}

void TfrmMainDiarix::CloseForTermination()
{
    if (m_terminating)
        return;
    m_terminating = true;
    // An open dialog would wait for an answer that no one gives any more.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        modal->hide();
    }
    close();
}
