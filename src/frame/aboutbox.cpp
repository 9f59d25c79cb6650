#include "frame/aboutbox.h"

#include "controls/artwork.h"
#include "controls/kvlabellink.h"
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
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->SetFontOver(underlined);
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
        setPixmap(QPixmap(LogoPicturePath()));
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
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    resize(423, 339);
    setMinimumWidth(380);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("_pnAbout"));

    m_logo = new TLogo(panel, [this] { TessaryClick(); });
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(ProgramIcon().pixmap(40, 40));

    auto *product = new TkvLabel(panel);
    product->setObjectName(QStringLiteral("_ProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSize(10);
    product->setFont(bold);
    product->SetOptions(loShadow);
    product->SetShadowX(3);
    product->SetShadowY(3);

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

    m_about = new QPlainTextEdit(panel);
    m_about->setObjectName(QStringLiteral("moAPropos"));
    m_about->setReadOnly(true);
    m_about->setFrameShape(QFrame::NoFrame);
    m_about->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    m_edit = menu->addAction(QStringLiteral("Edit about file"));
    m_edit->setObjectName(QStringLiteral("cmEdit"));
    connect(m_edit, &QAction::triggered, this, &TfrmBaseAboutBox::cmEditClick);
    m_about->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_about, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->exec(m_about->viewport()->mapToGlobal(at)); });

    auto *top = new QHBoxLayout;
    top->addWidget(m_logo);
    top->addWidget(product, 1);
    top->addWidget(icon);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    panelLayout->addLayout(details);
    panelLayout->addWidget(m_about, 1);

    QWidget *bar = CreateDialogBar(this);
    QPushButton *ok = CreateBarButton(bar, TBarButton::Ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 0, 8, 7);
    buttons->addStretch();
    buttons->addWidget(ok, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(bar);

    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    product->SetCaption(GlobalContexte ? GlobalContexte->GetApplicationName() : QApplication::applicationName());
    FormCreate();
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
