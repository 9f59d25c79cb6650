#include "app/mainwindow.h"

#include "app/appstrings.h"
#include "app/onlinehelp.h"
#include "app/phonegrid.h"
#include "app/phonelistmodel.h"
#include "calendar/kvcalendar.h"
#include "calendar/monthinifile.h"
#include "calendar/phonefile.h"
#include "calendar/todofile.h"
#include "controls/kvlabellink.h"
#include "controls/trayicon.h"
#include "frame/contexte.h"
#include "frame/language.h"
#include "frame/stringlist.h"
#include "platform/systemlog.h"
#include "tools/errors.h"
#include "tools/kvtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

constexpr int RightPanelMinimum = 120;
constexpr int NotesPanelMinimum = 80;

// Runs one step of a sequence whose later steps do not depend on it: its
// error is kept for the user and the sequence goes on.
void Attempt(QStringList &problems, const std::function<void()> &step)
{
    try {
        step();
    } catch (const EDiarixError &error) {
        problems.append(error.message());
    }
}

QString DefaultFieldCaption(int index)
{
    return QStringLiteral("Field %1").arg(index);
}

} // namespace

TfrmMainDiarix::TfrmMainDiarix(QWidget *parent)
    : TFrmBaseMain(parent)
{
    CreateControls();
    ConnectControls();
}

TfrmMainDiarix::~TfrmMainDiarix()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

TMonthIniFile *TfrmMainDiarix::Store() const
{
    return &m_calendar->MonthData();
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
    };
    qApp->installEventFilter(this);
}

QString TfrmMainDiarix::ToDoFileName() const
{
    return IncludeBackslash(GlobalContexte->GetDocumentPath()) + QStringLiteral("ToDo.data");
}

QString TfrmMainDiarix::PhoneFileName() const
{
    return IncludeBackslash(GlobalContexte->GetDocumentPath()) + QStringLiteral("Phone.data");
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
    settings.Field1 = _cbField1->text();
    settings.Field2 = _cbField2->text();
    settings.Doc1 = Doc1Path;
    settings.Doc2 = Doc2Path;
    settings.ColPhone0 = dgPhone->columnWidth(0);
    settings.ColPhone1 = dgPhone->columnWidth(1);
    settings.ColPhone2 = dgPhone->columnWidth(2);
    settings.FontName = font().family();
    settings.FontSize = font().pointSize();
    return settings;
}

void TfrmMainDiarix::ApplyFont(const QString &name, int pointSize)
{
    QFont windowFont = font();
    windowFont.setFamily(name);
    if (pointSize > 0)
        windowFont.setPointSize(pointSize);
    setFont(windowFont);
    QFont dateFont = _lbDate->font();
    dateFont.setFamily(name);
    _lbDate->setFont(dateFont);
    // Menus are windows of their own and do not inherit the font.
    PopupMenu()->setFont(windowFont);
    LanguageMenu()->setFont(windowFont);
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
    ApplyFont(settings.FontName, settings.FontSize);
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
    _cbField1->setText(settings.Field1.isEmpty() ? DefaultFieldCaption(1) : settings.Field1);
    _cbField2->setText(settings.Field2.isEmpty() ? DefaultFieldCaption(2) : settings.Field2);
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
    moToDo->setPlainText(LoadTodoText(ToDoFileName()));
    m_toDoLoaded = true;
}

void TfrmMainDiarix::LoadPhoneList()
{
    m_phoneList->SetEntries(LoadPhoneFile(PhoneFileName()));
    m_phoneListLoaded = true;
}

QStringList TfrmMainDiarix::SaveDiary()
{
    QStringList problems;
    Attempt(problems, [&] { Store()->Flush(); });
    if (m_toDoLoaded)
        Attempt(problems, [&] { SaveTodoText(ToDoFileName(), moToDo->toPlainText()); });
    RemoveBlankPhoneRows();
    if (m_phoneListLoaded)
        Attempt(problems, [&] { SavePhoneFile(PhoneFileName(), m_phoneList->Entries()); });
    return problems;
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
    const QStringList problems = SaveDiary();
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
