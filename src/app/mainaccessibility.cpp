#include "app/mainwindow.h"

#include "app/gridnotesbox.h"
#include "app/phonepage.h"
#include "app/searchbar.h"
#include "calendar/grid/kvcalendar.h"
#include "controls/kvlabel.h"
#include "controls/labelaccessible.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

void TfrmMainDiarix::NameControlsForScreenReaders()
{
    // A picture button is read by its hint.
    for (QToolButton *button : {_sbPrevYear, _sbPrev, _sbPrevDay, _sbNextDay, _sbNext, _sbNextYear})
        button->setAccessibleName(button->toolTip());
    m_searchBar->NameForScreenReaders();
    const QString dayNotes = SpokenCaption(lbDayNotes->Caption());
    _meDayData->setAccessibleName(dayNotes);
    _meDayDataGrid->setAccessibleName(dayNotes);
    moToDo->setAccessibleName(SpokenCaption(PageControl->tabText(PageControl->indexOf(moToDo->parentWidget()))));
    tsTel->SetGridAccessibleName(SpokenCaption(PageControl->tabText(PageControl->indexOf(tsTel))));
    // A button's description names the keys that do the same, in the
    // desktop's own words for them.
    QMap<QWidget *, QStringList> keys;
    for (const TWindowKey &entry : m_keys) {
        if (entry.Button)
            keys[entry.Button].append(QKeySequence(entry.Key).toString(QKeySequence::NativeText));
    }
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        it.key()->setAccessibleDescription(it.value().join(QStringLiteral(", ")));
}
