#include "app/mainwindow.h"

#include "calendar/diary.h"
#include "calendar/kvcalendar.h"
#include "calendar/notesearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

void TfrmMainDiarix::_sbSearchClick()
{
    _pnSearch->setVisible(_sbSearch->isChecked());
}

void TfrmMainDiarix::SearchNotesTowards(bool forward)
{
    // The window stays responsive during a long search; a second one does
    // not start meanwhile. An error (a month file that cannot be read)
    // leaves with the cursor restored and the selection as it was.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    _pnSearch->setEnabled(false);
    const auto done = qScopeGuard([this] {
        _pnSearch->setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    QCoreApplication::processEvents();
    const std::optional<TDateTime> found = SearchNotes(m_diary->Folder(), edSearch->text(), m_calendar->CurrentDate(),
                                                       forward ? TSearchDirection::Forward : TSearchDirection::Backward,
                                                       [] { QCoreApplication::processEvents(); });
    if (found)
        m_calendar->SetCurrentDate(*found);
}
