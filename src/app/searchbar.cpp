#include "app/mainwindow.h"

#include "app/findallpanel.h"
#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/readers/notesearch.h"
#include "tools/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

void TfrmMainDiarix::_sbSearchClick()
{
    _pnSearch->setVisible(_sbSearch->isChecked());
    if (!_sbSearch->isChecked() && _pnFindAll && !_pnFindAll->Running())
        _pnFindAll->hide();
}

TAccents TfrmMainDiarix::SearchAccents() const
{
    return cbIgnoreAccents->isChecked() ? TAccents::Ignored : TAccents::Matter;
}

void TfrmMainDiarix::FlushTypedNotes()
{
    const QStringList problems = SaveDiary(TDiary::Months);
    if (!problems.isEmpty())
        throw EDiarixError(problems.join(QStringLiteral("\n\n")));
}

void TfrmMainDiarix::SearchNotesTowards(bool forward)
{
    // The window stays responsive during a long search; a second one does
    // not start meanwhile. An error (a month file that cannot be read)
    // leaves with the cursor restored and the selection as it was, and the
    // control that had the focus in the bar (the text box, after Enter)
    // has it again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !_pnSearch->isAncestorOf(focused))
        focused = nullptr;
    _pnSearch->setEnabled(false);
    const auto done = qScopeGuard([this, focused] {
        _pnSearch->setEnabled(true);
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        QApplication::restoreOverrideCursor();
    });
    QCoreApplication::processEvents();
    const std::optional<TDateTime> found = SearchNotes(
        m_diary->Folder(), edSearch->text(), m_calendar->CurrentDate(),
        forward ? TSearchDirection::Forward : TSearchDirection::Backward, [] { QCoreApplication::processEvents(); },
        QLocale::system(), SearchAccents());
    if (found)
        m_calendar->SetCurrentDate(*found);
}

void TfrmMainDiarix::FindAllNotesClick()
{
    // The list fills once the search is over; meanwhile the window stays
    // responsive, the progress shows and Escape stops the search with what
    // it found so far. The selected day counts as well, with what was just
    // typed in it.
    TFindAllPanel *panel = FindAllPanel();
    if (panel->Running())
        return;
    FlushTypedNotes();
    _pnSearch->setEnabled(false);
    panel->Start();
    const auto done = qScopeGuard([this] { _pnSearch->setEnabled(true); });
    try {
        panel->Show(FindAllNotes(m_diary->Folder(), edSearch->text(), SearchAccents(),
                                 [panel](int read, int inAll) { return panel->Progress(read, inAll); }));
    } catch (...) {
        panel->Abandon();
        throw;
    }
}
