#include "app/mainwindow.h"

#include "calendar/kvcalendar.h"
#include "calendar/monthinifile.h"
#include "frame/contexte.h"
#include "tools/errors.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QVBoxLayout>

TfrmMainDiarix::TfrmMainDiarix(QWidget *parent)
    : TFrmBaseMain(parent)
{
    setWindowTitle(QStringLiteral("Diarix"));
    resize(687, 430);
    m_calendar = new TkvCalendar(this);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->SetGridLineWidth(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    OpenStore();
}

TfrmMainDiarix::~TfrmMainDiarix() = default;

TMonthIniFile *TfrmMainDiarix::Store() const
{
    return &m_calendar->MonthData();
}

void TfrmMainDiarix::OpenStore()
{
    // Before the event loop runs, nothing else would show these errors; the
    // program still starts so that the user can choose another folder.
    try {
        m_calendar->ReloadData();
    } catch (const EDiarixError &error) {
        QMessageBox::critical(nullptr, windowTitle(), error.message());
    }
}

bool TfrmMainDiarix::SavePendingData()
{
    try {
        Store()->Flush();
        return true;
    } catch (const EDiarixError &error) {
        if (m_terminating) {
            QMessageBox::critical(this, windowTitle(), error.message());
            return true;
        }
        const QString question = error.message() + QStringLiteral("\n\nClose anyway and lose the unsaved changes?");
        return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }
}

void TfrmMainDiarix::closeEvent(QCloseEvent *event)
{
    if (SavePendingData())
        TFrmBaseMain::closeEvent(event); // stores the language and the placement
    else
        event->ignore();
}

void TfrmMainDiarix::CloseForTermination()
{
    if (m_terminating)
        return;
    m_terminating = true;
    close();
}
