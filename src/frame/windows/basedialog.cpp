#include "frame/windows/basedialog.h"

#include "frame/settings/contexte.h"
#include "frame/windows/dialogbar.h"
#include "frame/windows/formplacement.h"
#include "frame/windows/formtranslator.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

Qt::WindowFlags DialogWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

TFrmBaseDialog::TFrmBaseDialog(QWidget *parent)
    : QDialog(parent, DialogWindowFlags())
{
    setWindowTitle(QStringLiteral("FrmBaseDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The dialog takes the size its content asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_clientArea = new QWidget(this);
    m_clientArea->setMinimumSize(322, 207 - 40 - 5);
    layout->addWidget(m_clientArea, 1);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(5);
    layout->addWidget(bevel);

    const TDialogBar bar = CreateDialogBar(this, true);
    m_ok = bar.Ok;
    m_cancel = bar.Cancel;
    layout->addWidget(bar.Bar);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    RegisterOpenForm(this);
}

void TFrmBaseDialog::EnsureFormCreated()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

void TFrmBaseDialog::FormCreate()
{
    RestoreFormPlacement(this);
    ApplyToForm(this);
}

void TFrmBaseDialog::FormClose()
{
    SaveFormPlacement(this);
}

void TFrmBaseDialog::showEvent(QShowEvent *event)
{
    EnsureFormCreated();
    QDialog::showEvent(event);
}

void TFrmBaseDialog::done(int result)
{
    // A dialog that was never shown has no placement of the user's to keep.
    if (m_created) {
        const TkvContexte::TWriteBatch batch(*GlobalContexte);
        FormClose();
    }
    QDialog::done(result);
}
