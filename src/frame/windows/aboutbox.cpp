#include "frame/windows/aboutbox.h"

#include "controls/artwork.h"
#include "controls/kvlabel.h"
#include "frame/windows/basedialog.h"
#include "frame/windows/command.h"
#include "frame/settings/contexte.h"
#include "frame/windows/dialogbar.h"
#include "frame/windows/formtranslator.h"
#include "frame/language/language.h"
#include "platform/os/desktopidentity.h"
#include "platform/os/executableversion.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

#include <QApplication>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A path too long for its line: its middle gives way to "…", so that the
// start and the folder's own name stay; its tooltip and a screen reader
// give it whole. The tooltip is the path itself, not a hint that a
// language file would hold.
class TPathLabel final : public QLabel
{
public:
    TPathLabel(const QString &path, QWidget *parent)
        : QLabel(parent)
        , m_path(path)
    {
        setTextFormat(Qt::PlainText);
        setAccessibleName(path);
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ShowElided();
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_path), QLabel::sizeHint().height()}; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QLabel::event(event);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_path, this);
        return true;
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        ShowElided();
    }

    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            ShowElided();
    }

private:
    void ShowElided()
    {
        const int room = contentsRect().width() - 2 * margin();
        setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, room));
    }

    QString m_path;
};

} // namespace

TfrmBaseAboutBox::TfrmBaseAboutBox(QWidget *parent)
    : QDialog(parent, DialogWindowFlags())
{
    setWindowTitle(QStringLiteral("About"));
    resize(423, 339);
    setMinimumWidth(380);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("_pnAbout"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(CreateHeader(panel));
    panelLayout->addLayout(CreateDetails(panel));
    panelLayout->addWidget(CreateAboutText(panel), 1);

    const TDialogBar bar = CreateDialogBar(this, false);
    connect(bar.Ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(bar.Bar);

    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    // Known to the language manager like the other windows, so that a
    // master list exported while the box is open holds its captions.
    RegisterOpenForm(this);
    FormCreate();
}

QLayout *TfrmBaseAboutBox::CreateHeader(QWidget *panel)
{
    auto *logo = new QLabel(panel);
    logo->setObjectName(QStringLiteral("ImageTessary"));
    logo->setFixedSize(73, 66);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(LogoPicture(logo->devicePixelRatioF()));

    auto *product = new TkvLabel(panel);
    product->setObjectName(QStringLiteral("_ProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSize(10);
    product->setFont(bold);
    // The offset of the main window's shadowed captions.
    product->SetOptions(loShadow);
    product->SetShadowX(2);
    product->SetShadowY(2);
    product->SetCaption(QApplication::applicationDisplayName());

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(ProgramIcon().pixmap(40, 40));

    auto *header = new QHBoxLayout;
    header->addWidget(logo);
    header->addWidget(product, 1);
    header->addWidget(icon);
    return header;
}

QLayout *TfrmBaseAboutBox::CreateDetails(QWidget *panel)
{
    auto *details = new QGridLayout;
    details->addWidget(NamedLabel(panel, "_lbVersion", QStringLiteral("Version")), 0, 0);
    details->addWidget(NamedLabel(panel, "_lbNoVersion", ExecutableVersion()), 0, 1);
    // Users ask where their diary is kept.
    details->addWidget(NamedLabel(panel, "lbStorageFolder", QStringLiteral("Storage folder")), 1, 0);
    auto *folder = new TPathLabel(GlobalContexte ? GlobalContexte->GetDocumentPath() : QString(), panel);
    folder->setObjectName(QStringLiteral("_lbStorageFolder"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->addWidget(folder, 1, 1);
    details->setColumnStretch(1, 1);
    return details;
}

QWidget *TfrmBaseAboutBox::CreateAboutText(QWidget *panel)
{
    m_about = new QPlainTextEdit(panel);
    m_about->setObjectName(QStringLiteral("moAPropos"));
    m_about->setReadOnly(true);
    m_about->setTabChangesFocus(true);
    m_about->setFrameShape(QFrame::NoFrame);
    m_about->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    m_edit = menu->addAction(QStringLiteral("Edit about file"));
    m_edit->setObjectName(QStringLiteral("cmEdit"));
    connect(m_edit, &QAction::triggered, this, AsCommand([this] { cmEditClick(); }));
    m_about->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_about, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->exec(m_about->viewport()->mapToGlobal(at)); });
    return m_about;
}

void TfrmBaseAboutBox::FormCreate()
{
    // Its labels take translations added by hand, as the dialogs do.
    ApplyToForm(this);
    if (!GlobalLanguage)
        return;
    if (const auto text = ReadFileIfExists(GlobalLanguage->GetAboutFile(), TextFileSizeLimit))
        m_about->setPlainText(DecodeLocalText(*text));
}

void TfrmBaseAboutBox::cmEditClick()
{
    if (GlobalLanguage)
        OpenDocument(GlobalLanguage->GetAboutFileForEdit());
}
