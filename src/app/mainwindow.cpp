#include "app/mainwindow.h"

#include "calendar/monthinifile.h"
#include "frame/contexte.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"
#include "tools/errors.h"

#include <QCloseEvent>
#include <QMessageBox>

TfrmMainDiarix::TfrmMainDiarix(QWidget *parent)
    : TFrmBaseMain(parent)
{
    setWindowTitle(QStringLiteral("Diarix"));
    resize(687, 430);
    OpenStore();
}

TfrmMainDiarix::~TfrmMainDiarix() = default;

void TfrmMainDiarix::OpenStore()
{
    const QString folder = GlobalContexte->GetDocumentPath();
    m_store = std::make_unique<TMonthIniFile>(folder);
    // Before the event loop runs, nothing else would show these errors; the
    // program still starts so that the user can choose another folder.
    try {
        EnsureFolderExists(folder);
        m_store->OpenMonth(Clock::TodayDate());
    } catch (const EDiarixError &error) {
        QMessageBox::critical(nullptr, windowTitle(), error.message());
    }
}

bool TfrmMainDiarix::SavePendingData()
{
    try {
        m_store->Flush();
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
