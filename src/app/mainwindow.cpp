#include "app/mainwindow.h"

#include "app/appstrings.h"
#include "app/diarysync.h"
#include "app/exportcommand.h"
#include "app/gridnotesbox.h"
#include "app/onlinehelp.h"
#include "app/phonelistmodel.h"
#include "app/phonepage.h"
#include "app/printcommand.h"
#include "app/reportcommand.h"
#include "app/searchbar.h"
#include "app/traymode.h"
#include "app/storageclaim.h"
#include "app/typednotes.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/diary.h"
#include "calendar/store/monthinifile.h"
#include "controls/kvlabellink.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"
#include "frame/settings/contexte.h"
#include "frame/settings/programdata.h"
#include "frame/windows/command.h"
#include "frame/windows/messages.h"
#include "tools/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int RightPanelMinimum = 120;
constexpr int NotesPanelMinimum = 80;

// The default caption of a field, as its check box shows it: with its
// number as the access letter.
QString DefaultFieldButtonText(int index)
{
    return QStringLiteral("Field &%1").arg(index);
}

// A button's text marks its access letter with "&"; a user's own text
// keeps every "&" as written.
QString AsButtonText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

// The text a button shows, without the mark of its access letter.
QString FromButtonText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown.append(text[i]);
    }
    return shown;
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
    if (GlobalContexte)
        GlobalContexte->OnWriteFailure = nullptr;
    // What is being typed reaches the store before the boxes go.
    try {
        m_diary->StoreTypedText();
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
    }
    // The controls show and edit the diary: they go while it still exists.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
}

TMonthIniFile *TfrmMainDiarix::Store() const
{
    return &m_diary->Store();
}

void TfrmMainDiarix::ConnectControls()
{
    // Every control's handler is a command: an error it meets is shown, and
    // none leaves the handler.
    const auto onCommand = [this](auto *sender, auto signal, auto command) {
        connect(sender, signal, this, AsCommand(std::move(command)));
    };
    onCommand(m_calendar, &TkvCalendar::OnChange, [this] { CalendarChange(); });
    onCommand(m_calendar, &TkvBaseGrid::OnDblClick, [this] { CalendarDblClick(); });
    onCommand(_sbPrevYear, &QToolButton::clicked, [this] { m_calendar->YearBack(); });
    onCommand(_sbPrev, &QToolButton::clicked, [this] { m_calendar->MonthBack(); });
    onCommand(_sbPrevDay, &QToolButton::clicked, [this] { MoveDays(-1); });
    onCommand(_sbNextDay, &QToolButton::clicked, [this] { MoveDays(1); });
    onCommand(_sbNext, &QToolButton::clicked, [this] { m_calendar->MonthForward(); });
    onCommand(_sbNextYear, &QToolButton::clicked, [this] { m_calendar->YearForward(); });
    onCommand(_lbDate, &TkvCustomLabel::OnDblClick, [this] { _lbDateDblClick(); });
    onCommand(_meDayData, &QPlainTextEdit::textChanged, [this] { _meDayDataChange(); });
    onCommand(_meDayDataGrid, &QPlainTextEdit::textChanged, [this] { _meDayDataGridChange(); });
    onCommand(cbHoliday, &QCheckBox::toggled, [this] { cbHolidayClick(); });
    onCommand(_cbField1, &QCheckBox::toggled, [this] { _cbField1Click(); });
    onCommand(_cbField2, &QCheckBox::toggled, [this] { _cbField2Click(); });
    onCommand(_sbDoc1, &TkvCustomLabel::OnClick, [this] { OpenDocumentLink(1); });
    onCommand(_sbDoc2, &TkvCustomLabel::OnClick, [this] { OpenDocumentLink(2); });
    onCommand(sbMenu, &QToolButton::clicked, [this] { PopupCommandMenu(sbMenu); });

    onCommand(moToDo, &QPlainTextEdit::textChanged, [this] {
        m_diary->SetToDoText(moToDo->toPlainText());
        NoteEdit();
    });
    const auto phoneListEdited = [this] {
        m_diary->SetPhoneEntries(m_phoneList->Entries());
        NoteEdit();
    };
    onCommand(m_phoneList, &QAbstractItemModel::dataChanged, phoneListEdited);
    onCommand(m_phoneList, &QAbstractItemModel::rowsInserted, phoneListEdited);
    // A later start on the storage folder brings this window to the front,
    // on the day it asked for.
    connect(m_diary.get(), &TDiary::OtherCopyStarted, this, [this](const QDate &day) {
        RunCommand([&] {
            m_trayMode->ShowWindow();
            if (day.isValid())
                ShowDate(day);
        });
    });

    onCommand(cmParameters, &QAction::triggered, [this] { cmParametersClick(); });
    onCommand(cmPrint, &QAction::triggered, [this] { PrintJob().Print(this); });
    onCommand(cmSavePdf, &QAction::triggered,
              [this] { PrintJob().SaveAsPdf(this, cmSavePdf->text().remove(QChar(0x2026))); });
    onCommand(cmExport, &QAction::triggered,
              [this] { RunExportCommand(this, *m_diary, m_calendar->Layout(), m_diary->Holidays().Shown); });
    onCommand(cmReport, &QAction::triggered, [this] { RunReportCommand(*m_diary, FieldCaption(1), FieldCaption(2)); });

    OnLanguageApplied = [this](TkvForm *) {
        m_phoneList->RefreshHeaders();
        GlobalLanguage->HelpAddress = OnlineHelpAddress();
        UpdateMarkCaptions();
        NameControlsForScreenReaders();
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
    TkvLabelLink *link = first ? _sbDoc1 : _sbDoc2;
    link->SetCaption(caption);
    // The caption may be elided: the whole path shows on the link.
    link->setToolTip(path.trimmed().isEmpty() ? QString() : QDir::toNativeSeparators(path));
}

TMainSettings TfrmMainDiarix::DesignSettings() const
{
    TMainSettings settings;
    // Until the user's choices are stored, the calendar fits the locale.
    if (TMainSettings::Stored(*GlobalContexte))
        return settings;
    settings.Calendar = TCalendarSettings::ForLocale(QLocale(), ProgramDataFolder(TProgramData::Holidays));
    return settings;
}

TMainSettings TfrmMainDiarix::CurrentSettings() const
{
    TMainSettings settings;
    settings.TrayIcon = m_trayMode->Enabled();
    settings.Splitter = _pnRight->width();
    settings.SplitterNotes = _pnTopMemo->height();
    settings.Calendar = m_calendar->Settings();
    settings.ReportVisible = cmReport->isVisible();
    // The bar counts as shown also while the window hides in the tray.
    settings.SearchVisible = m_searchBar->Shown();
    settings.IgnoreAccents = m_searchBar->IgnoreAccents();
    settings.Field1 = FieldCaption(1);
    settings.Field2 = FieldCaption(2);
    settings.Doc1 = Doc1Path;
    settings.Doc2 = Doc2Path;
    const std::array<int, 3> phoneColumns = tsTel->ColumnWidths();
    settings.ColPhone0 = phoneColumns[0];
    settings.ColPhone1 = phoneColumns[1];
    settings.ColPhone2 = phoneColumns[2];
    if (m_userFont) {
        settings.FontName = font().family();
        settings.FontSize = font().pointSize();
    }
    return settings;
}

void TfrmMainDiarix::ApplyUserFont(const QFont &windowFont)
{
    m_userFont = true;
    // The font the window shows already is not set again, which would have
    // every control measure its text anew.
    if (windowFont == font())
        return;
    setFont(windowFont);
    QFont dateFont = _lbDate->font();
    dateFont.setFamily(windowFont.family());
    _lbDate->setFont(dateFont);
    // Menus are windows of their own and do not inherit the font.
    PopupMenu()->setFont(windowFont);
    LanguageMenu()->setFont(windowFont);
}

TMonthPrintJob TfrmMainDiarix::PrintJob() const
{
    return TMonthPrintJob(*m_diary, m_calendar->Layout(), m_diary->Holidays().Shown, m_calendar->Settings(),
                          {FromButtonText(cbHoliday->text()), FieldCaption(1), FieldCaption(2)});
}

QString TfrmMainDiarix::FieldCaption(int field) const
{
    return FromButtonText((field == 1 ? _cbField1 : _cbField2)->text());
}

void TfrmMainDiarix::SetFieldCaption(int field, const QString &caption)
{
    SetFieldButtonText(field, AsButtonText(caption));
}

void TfrmMainDiarix::SetFieldButtonText(int field, const QString &text)
{
    (field == 1 ? _cbField1 : _cbField2)->setText(text);
    UpdateMarkCaptions();
}

void TfrmMainDiarix::UpdateMarkCaptions()
{
    m_calendar->MarkCaptions[0] = FromButtonText(cbHoliday->text());
    m_calendar->MarkCaptions[1] = FieldCaption(1);
    m_calendar->MarkCaptions[2] = FieldCaption(2);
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

void TfrmMainDiarix::ApplyCalendarSettings(const TCalendarSettings &settings)
{
    TDiary::THolidays holidays = m_diary->Holidays();
    holidays.BuiltIn = settings.JoursFeriesDefaut;
    holidays.RuleFile = settings.JoursFerieFile;
    // The grid takes its look even when the rule file cannot be used.
    try {
        m_diary->SetHolidays(holidays);
    } catch (...) {
        m_calendar->SetSettings(settings);
        throw;
    }
    m_calendar->SetSettings(settings);
}

void TfrmMainDiarix::FormCreate()
{
    RegisterAppStrings(*GlobalStrings);
    GlobalContexte->OnWriteFailure = [this](const QString &problem) {
        if (m_terminating)
            Messages::Report(problem);
        else if (isVisible())
            Messages::Show(Messages::TKind::Warning, problem, this, windowTitle());
        else
            ShowWhenRunning(problem);
    };
    TFrmBaseMain::FormCreate();
    const TMainSettings settings = TMainSettings::Read(*GlobalContexte, DesignSettings());
    m_trayMode->SetEnabled(settings.TrayIcon);
    GlobalLanguage->HelpAddress = OnlineHelpAddress();
    if (settings.HasUserFont()) {
        QFont windowFont = font();
        if (!settings.FontName.isEmpty())
            windowFont.setFamily(settings.FontName);
        if (settings.FontSize > 0)
            windowFont.setPointSize(settings.FontSize);
        ApplyUserFont(windowFont);
    }
    SetRightPanelWidth(settings.Splitter);
    SetNotesPanelHeight(settings.SplitterNotes);

    // A step that fails is reported once the window is up; the steps that
    // do not need it still run, so that the window holds every setting.
    QStringList problems;
    Attempt(problems, [&] { ApplyCalendarSettings(settings.Calendar); });
    cmReport->setVisible(settings.ReportVisible);
    m_searchBar->SetShown(settings.SearchVisible);
    m_searchBar->SetIgnoreAccents(settings.IgnoreAccents);
    SetDocument(settings.Doc1, 1);
    SetDocument(settings.Doc2, 2);
    for (const auto &[field, caption] : {std::pair{1, settings.Field1}, std::pair{2, settings.Field2}}) {
        if (caption.isEmpty())
            SetFieldButtonText(field, DefaultFieldButtonText(field));
        else
            SetFieldCaption(field, caption);
    }
    // The grid opened today's month when it was made; a rebuild gives it the
    // holidays of the settings just read without reading its files again.
    // A folder that was missing then is made now, or the reason shown.
    Attempt(problems, [&] { m_diary->FolderReady() ? m_calendar->RebuildLayout() : m_calendar->ReloadData(); });
    // Otherwise only the parameters dialog would show why holidays are missing.
    if (const THolidayList *holidays = Store()->Holidays(); holidays && !holidays->ErrorMessage().isEmpty())
        problems.append(holidays->ErrorMessage());
    m_calendar->update();
    Attempt(problems, [&] { ShowDay(); });
    Attempt(problems, [&] { LoadToDo(); });
    Attempt(problems, [&] { LoadPhoneList(); });
    tsTel->SetColumnWidths({settings.ColPhone0, settings.ColPhone1, settings.ColPhone2});
    // The program writes every width it keeps, so a width of none is the
    // first start.
    if (settings.ColPhone0 <= 0 && settings.ColPhone1 <= 0 && settings.ColPhone2 <= 0)
        tsTel->ShareWidthOnceSized();
    if (settings.Splitter <= 0)
        SetRightPanelWidth(RightPanelWidthNeeded());
    if (!problems.isEmpty())
        ShowWhenRunning(problems.join(QStringLiteral("\n\n")));
}

void TfrmMainDiarix::LoadToDo()
{
    LoadSideFile(moToDo, &TDiary::LoadToDo, &TDiary::ToDoLoaded, &TfrmMainDiarix::ShowToDo);
}

void TfrmMainDiarix::LoadPhoneList()
{
    LoadSideFile(tsTel, &TDiary::LoadPhoneList, &TDiary::PhoneListLoaded, &TfrmMainDiarix::ShowPhoneList);
}

void TfrmMainDiarix::LoadSideFile(QWidget *control, void (TDiary::*load)(), bool (TDiary::*loaded)() const,
                                  void (TfrmMainDiarix::*show)())
{
    const auto shown = qScopeGuard([this, show] { (this->*show)(); });
    try {
        (m_diary.get()->*load)();
    } catch (const EDiarixError &error) {
        ShowUnreadableSideFile(control, (m_diary.get()->*loaded)() ? QString() : error.message());
        throw;
    }
    ShowUnreadableSideFile(control, {});
}

void TfrmMainDiarix::ShowUnreadableSideFile(QWidget *control, const QString &problem)
{
    // What is typed into a list that could not be read would have nowhere
    // to go: the control takes no typing, and says why.
    const QString reason =
        problem.isEmpty() ? QString() : problem + QStringLiteral("\nNothing can be typed here until it can be read.");
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setReadOnly(!problem.isEmpty());
        memo->setPlaceholderText(reason);
        memo->setToolTip(reason);
    } else if (auto *phones = qobject_cast<TPhonePage *>(control)) {
        phones->SetUnreadable(reason);
    }
    QStringList unreadable;
    for (const QString &sideFile : {moToDo->toolTip(), tsTel->Unreadable()}) {
        if (!sideFile.isEmpty())
            unreadable.append(sideFile);
    }
    _lbStatus->SetCaption(unreadable.join(u'\n'));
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
    // What the cell being edited holds is part of the list. Blank entries
    // are not written; they stay in the list while the user may still be
    // filling them in.
    if (parts & TDiary::PhoneList) {
        tsTel->CommitEdit();
        RemoveBlankPhoneRows();
    }
    return m_diarySync->Save(parts);
}

bool TfrmMainDiarix::MayCloseDespite(const QStringList &problems)
{
    if (m_terminating) {
        // Nothing may hold up the end of the session.
        for (const QString &problem : problems)
            Messages::Report(problem);
        return true;
    }
    const QString question =
        problems.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nClose anyway and lose the unsaved changes?");
    return Messages::Confirm(question, this, windowTitle());
}

void TfrmMainDiarix::closeEvent(QCloseEvent *event)
{
    const QStringList problems = SaveDiary(TDiary::Everything);
    // The event loop may not run again to show them later.
    m_diarySync->ShowConflicts();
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

void TfrmMainDiarix::changeEvent(QEvent *event)
{
    TFrmBaseMain::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_trayMode->WindowMinimized();
}

void TfrmMainDiarix::PopupMenuPopup()
{
    TFrmBaseMain::PopupMenuPopup();
    m_trayMode->MenuAboutToShow();
}
