#include "app/exportdialog.h"

#include "app/appstrings.h"
#include "calendar/readers/monthexport.h"
#include "frame/windows/command.h"
#include "frame/settings/contexte.h"
#include "frame/language/stringlist.h"
#include "platform/desktop/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Settings of the section "Initial": the format index (default 0, HTML)
// and the output path (default empty).
const QString ExportFormatKey = QStringLiteral("ExportFormat");
const QString ExportFileKey = QStringLiteral("ExportFile");

// The filter lists text files too, but choosing it does not change the
// format.
const QString SaveFilter = QStringLiteral("HTML (*.htm *.html);;CSV (*.csv);;Text (*.txt)");

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFrmExport::TFrmExport(QWidget *parent)
    : TFrmBaseDialog(parent)
{
    setWindowTitle(QStringLiteral("Export"));
    QWidget *area = ClientArea();
    // 324 x 141 with the bevel and the button bar below.
    area->setMinimumSize(324, 141 - 45);

    m_format = new QComboBox(area);
    m_format->setObjectName(QStringLiteral("cbFormat"));
    m_output = new QLineEdit(area);
    m_output->setObjectName(QStringLiteral("edOutput"));
    auto *browse = new QToolButton(area);
    browse->setObjectName(QStringLiteral("_sbOutput"));
    browse->setText(QStringLiteral("..."));
    browse->setAutoRaise(true);
    connect(browse, &QToolButton::clicked, this, AsCommand([this] { _sbOutputClick(); }));

    auto *layout = new QGridLayout(area);
    layout->addWidget(NamedLabel(area, QStringLiteral("lbFormat"), QStringLiteral("Format"), m_format), 0, 0);
    layout->addWidget(m_format, 0, 1, 1, 2);
    layout->addWidget(NamedLabel(area, QStringLiteral("Label1"), QStringLiteral("Output"), m_output), 1, 0);
    layout->addWidget(m_output, 1, 1);
    layout->addWidget(browse, 1, 2);
    layout->setColumnStretch(1, 1);
}

TExportFormat TFrmExport::Format() const
{
    return ExportFormatFromIndex(m_format->currentIndex());
}

QString TFrmExport::Output() const
{
    return m_output->text();
}

void TFrmExport::FormCreate()
{
    TFrmBaseDialog::FormCreate();
    m_format->addItem(GlobalString(StrHtml));
    m_format->addItem(GlobalString(StrCsv));
    // A stored number outside the list shows the format the export would
    // use, so that what the user sees is what gets written.
    const int stored = GlobalContexte->ReadInitialInteger(ExportFormatKey, 0);
    m_format->setCurrentIndex(static_cast<int>(ExportFormatFromIndex(stored)));
    m_output->setText(GlobalContexte->ReadInitialString(ExportFileKey, QString()));
    // The "..." button reads as the file it chooses, in the dialog's
    // language.
    findChild<QToolButton *>(QStringLiteral("_sbOutput"))
        ->setAccessibleName(findChild<QLabel *>(QStringLiteral("Label1"))->text());
}

void TFrmExport::FormClose()
{
    TFrmBaseDialog::FormClose();
    GlobalContexte->WriteInitialInteger(ExportFormatKey, m_format->currentIndex());
    GlobalContexte->WriteInitialString(ExportFileKey, m_output->text());
}

void TFrmExport::_sbOutputClick()
{
    // The picker starts on the file the export would write: an empty or
    // relative output goes into the storage folder.
    const QString start = ExportFileName(Format(), m_output->text(), GlobalContexte->GetDocumentPath(),
                                         GlobalContexte->GetApplicationName());
    if (const auto chosen = Dialogs::ChooseSaveFile(this, QString(), start, SaveFilter))
        m_output->setText(QDir::toNativeSeparators(*chosen));
}
