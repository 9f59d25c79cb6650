#include "frame/aboutbox.h"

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
const QString AuthorHomePage = QStringLiteral("https://olvane.example/diarix");

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Opens an address when the label is clicked.
class TLinkLabel final : public QLabel
{
public:
    TLinkLabel(QWidget *parent, const char *name, const QString &text, QString address)
        : QLabel(text, parent)
        , m_address(std::move(address))
    {
        setObjectName(QString::fromLatin1(name));
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        QPalette blue = palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        setPalette(blue);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            OpenDocument(m_address);
    }

private:
    QString m_address;
};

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
    icon->setPixmap(QApplication::windowIcon().pixmap(40, 40));

    QLabel *product = NamedLabel(panel, "_ProductName", QString());
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSize(10);
    product->setFont(bold);

    auto *details = new QGridLayout;
    details->addWidget(NamedLabel(panel, "_lbVersion", QStringLiteral("Version")), 0, 0);
    details->addWidget(NamedLabel(panel, "_lbNoVersion", VersionText()), 0, 1);
    details->addWidget(NamedLabel(panel, "lbMailTo", QStringLiteral("Mail")), 1, 0);
    details->addWidget(new TLinkLabel(panel, "_LbMailTo", AuthorMail, QStringLiteral("mailto:") + AuthorMail), 1, 1);
    details->addWidget(NamedLabel(panel, "lbHomePage", QStringLiteral("Home page")), 2, 0);
    details->addWidget(new TLinkLabel(panel, "_lbLink", AuthorHomePage, AuthorHomePage), 2, 1);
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
    QPushButton *ok = CreateBarButton(bar, "BtOK", "OK");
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
    product->setText(GlobalContexte ? GlobalContexte->GetApplicationName() : QApplication::applicationName());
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
    OpenDocument(AuthorHomePage);
}
