#include "frame/aboutbox.h"

#include "controls/artwork.h"
#include "controls/kvlabellink.h"
#include "frame/basedialog.h"
#include "frame/command.h"
#include "frame/contexte.h"
#include "frame/dialogbar.h"
#include "frame/formtranslator.h"
#include "frame/language.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString AuthorMail = QStringLiteral("diarix@olvane.example");
// Shown without its scheme: the link label puts "http://" before it.
const QString AuthorHomePage = QStringLiteral("www.olvane.example/diarix");

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

TkvLabelLink *LinkLabel(QWidget *parent, const char *name, TLinkKind kind, const QString &caption)
{
    auto *link = new TkvLabelLink(parent);
    link->setObjectName(QString::fromLatin1(name));
    link->SetLinkKind(kind);
    link->UseUnderlinedFont();
    link->SetCaption(caption);
    return link;
}

// The logo opens the home page on a double-click.
class TLogo final : public QLabel
{
public:
    TLogo(QWidget *parent, std::function<void()> onDoubleClick)
        : QLabel(parent)
        , m_onDoubleClick(std::move(onDoubleClick))
    {
        setObjectName(QStringLiteral("ImageTessary"));
        setFixedSize(73, 66);
        setAlignment(Qt::AlignCenter);
        setPixmap(LogoPicture(devicePixelRatioF()));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        m_onDoubleClick();
    }

private:
    std::function<void()> m_onDoubleClick;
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
    auto *logo = new TLogo(panel, AsCommand([this] { TessaryClick(); }));

    auto *product = new TkvLabel(panel);
    product->setObjectName(QStringLiteral("_ProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSize(10);
    product->setFont(bold);
    product->SetOptions(loShadow);
    product->SetShadowX(3);
    product->SetShadowY(3);
    product->SetCaption(GlobalContexte ? GlobalContexte->GetApplicationName() : QApplication::applicationName());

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
    details->addWidget(NamedLabel(panel, "_lbNoVersion", VersionText()), 0, 1);
    details->addWidget(NamedLabel(panel, "lbMailTo", QStringLiteral("Mail")), 1, 0);
    details->addWidget(LinkLabel(panel, "_LbMailTo", lkMailTo, AuthorMail), 1, 1);
    details->addWidget(NamedLabel(panel, "lbHomePage", QStringLiteral("Home page")), 2, 0);
    details->addWidget(LinkLabel(panel, "_lbLink", lkHttp, AuthorHomePage), 2, 1);
    // Users ask where their diary is kept.
    details->addWidget(NamedLabel(panel, "lbStorageFolder", QStringLiteral("Storage folder")), 3, 0);
    QLabel *folder =
        NamedLabel(panel, "_lbStorageFolder", GlobalContexte ? GlobalContexte->GetDocumentPath() : QString());
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->addWidget(folder, 3, 1);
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

QString TfrmBaseAboutBox::VersionText()
{
    QStringList parts = QStringLiteral(DIARIX_VERSION).split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(u'.');
}

void TfrmBaseAboutBox::FormCreate()
{
    // Its labels take translations added by hand, as the dialogs do.
    ApplyToForm(this);
    if (!GlobalLanguage)
        return;
    if (const auto text = ReadFileIfExists(GlobalLanguage->GetAboutFile()))
        m_about->setPlainText(DecodeLocalText(*text));
}

void TfrmBaseAboutBox::cmEditClick()
{
    if (GlobalLanguage)
        OpenDocument(GlobalLanguage->GetAboutFileForEdit());
}

void TfrmBaseAboutBox::TessaryClick()
{
    OpenDocument(LinkAddress(LinkPrefix(lkHttp), AuthorHomePage));
}
