#include "app/mainwindow.h"

#include "app/appstrings.h"
#include "app/parameters.h"
#include "app/traymode.h"
#include "app/phonepage.h"
#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "frame/settings/contexte.h"
#include "frame/windows/formtranslator.h"
#include "frame/windows/messages.h"
#include "tools/errors.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

void TfrmMainDiarix::cmParametersClick()
{
    // Saved now, so that a change of storage folder leaves their current
    // content in the old folder.
    QStringList problems = SaveDiary(TDiary::SideFiles);
    if (!problems.isEmpty())
        Messages::Show(Messages::TKind::Warning, problems.join(QStringLiteral("\n\n")), this, windowTitle());

    TFrmParameters dialog(this);
    dialog.setFont(font());
    SetTitleString(&dialog, StrParameters);
    dialog.SetCalendarSettings(m_calendar->Settings());
    dialog.edField1()->setText(FieldCaption(1));
    dialog.edField2()->setText(FieldCaption(2));
    dialog.edDoc1()->setText(Doc1Path);
    dialog.edDoc2()->setText(Doc2Path);
    dialog.cbTrayIcon()->setChecked(m_trayMode->Enabled());
    dialog.cbReportVisible()->setChecked(cmReport->isVisible());
    if (dialog.exec() != QDialog::Accepted)
        return;

    // A window that shows the desktop's font keeps following it until the
    // user picks another.
    if (dialog.font() != font())
        ApplyUserFont(dialog.font());
    GlobalContexte->SetAutoStart(dialog.CbDemarrage()->isChecked());
    // What cannot be applied is reported at the end; the rest is applied
    // all the same.
    problems.clear();
    Attempt(problems, [&] { ApplyCalendarSettings(dialog.CalendarSettings()); });
    SetFieldCaption(1, dialog.edField1()->text());
    SetFieldCaption(2, dialog.edField2()->text());
    SetDocument(dialog.edDoc1()->text(), 1);
    SetDocument(dialog.edDoc2()->text(), 2);
    cmReport->setVisible(dialog.cbReportVisible()->isChecked());
    m_trayMode->SetEnabled(dialog.cbTrayIcon()->isChecked());
    // The dialog stored the folder it chose.
    if (!GlobalContexte->IsSameFolder(GlobalContexte->GetDocumentPath(), m_diary->Folder()))
        Attempt(problems, [&] { SwitchStorageFolder(); });
    Attempt(problems, [this] { m_calendar->ReloadData(); });
    m_calendar->update();
    // The day as the store now holds it, from the new folder after a change.
    Attempt(problems, [this] { ShowDay(); });
    if (!problems.isEmpty())
        Messages::ShowError(problems.join(QStringLiteral("\n\n")));
}

void TfrmMainDiarix::SwitchStorageFolder()
{
    const QString folder = GlobalContexte->GetDocumentPath();
    const auto shown = qScopeGuard([&] {
        // A folder that cannot be used leaves the diary, and the setting,
        // where they were.
        if (m_diary->Folder() != folder)
            GlobalContexte->SetDocumentPath(m_diary->Folder());
        ShowToDo();
        ShowPhoneList();
        const auto unreadable = [](bool loaded, const QString &file) {
            return loaded ? QString()
                          : QStringLiteral("The file \"%1\" could not be read.").arg(QDir::toNativeSeparators(file));
        };
        ShowUnreadableSideFile(moToDo, unreadable(m_diary->ToDoLoaded(), m_diary->ToDoFileName()));
        ShowUnreadableSideFile(tsTel, unreadable(m_diary->PhoneListLoaded(), m_diary->PhoneFileName()));
    });
    m_diary->SwitchFolder(folder);
}
