#include "app/parameters.h"

#include "calendar/readers/holidaypreview.h"
#include "controls/colorshape.h"
#include "frame/windows/command.h"
#include "frame/settings/contexte.h"
#include "frame/settings/programdata.h"
#include "platform/desktop/dialogs.h"
#include "tools/clock.h"
#include "tools/kvtools.h"
#include "tools/shell.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "*.*" picks every file where the dialog was first written; on this
// system that is "*".
const QString AnyFileFilter = QStringLiteral("*.* (*)");
const QString RuleFileFilter = QStringLiteral("*.fjf (*.fjf);;*.* (*)");

template <typename Widget> Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label names the control it stands before, for screen readers too.
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &caption, QWidget *buddy = nullptr)
{
    auto *label = Named(new QLabel(caption, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

QToolButton *FlatButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setAutoRaise(true);
    button->setText(caption);
    return button;
}

QCheckBox *NamedCheckBox(QWidget *parent, const char *name, const QString &caption, bool checked = false)
{
    auto *box = Named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    return box;
}

TColorShape *NamedShape(QWidget *parent, const char *name)
{
    auto *shape = Named(new TColorShape(parent), name);
    shape->setFixedSize(65, 17);
    return shape;
}

// The locale's long name of a weekday counted from 0 = Sunday.
QString WeekdayName(int weekday)
{
    const int fromSunday = (weekday % 7 + 7) % 7;
    return QLocale::system().dayName(fromSunday == 0 ? 7 : fromSunday, QLocale::LongFormat);
}

} // namespace

TFrmParameters::TFrmParameters(QWidget *parent)
    : TFrmBaseDialog(parent)
{
    setWindowTitle(QStringLiteral("Parameters"));
    ClientArea()->setMinimumSize(376, 329 - 40 - 5);
    auto *tabs = new QTabWidget(ClientArea());
    m_pages = tabs;
    // Ctrl+Tab turns the pages from any field; Ctrl+Page Down and Ctrl+Page
    // Up do it too, as in the desktop's other dialogs.
    const auto turnPages = [tabs](int step) {
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated, this,
            [turnPages] { turnPages(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated, this,
            [turnPages] { turnPages(-1); });
    tabs->addTab(Named(CreateDisplayPage(), "tsDisplay"), QStringLiteral("Display"));
    tabs->addTab(Named(CreateEventsPage(), "tsEvents"), QStringLiteral("Events"));
    tabs->addTab(Named(CreatePathPage(), "tsPath"), QStringLiteral("Path"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
}

QWidget *TFrmParameters::CreateDisplayPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *sbColor1 = FlatButton(page, "sbColor1", QStringLiteral("Color 1"));
    m_shColor1 = NamedShape(page, "ShColor1");
    auto *sbColor2 = FlatButton(page, "sbColor2", QStringLiteral("Color 2"));
    m_shColor2 = NamedShape(page, "shColor2");
    connect(sbColor1, &QToolButton::clicked, this, [this] { ChooseColor(m_shColor1); });
    connect(sbColor2, &QToolButton::clicked, this, [this] { ChooseColor(m_shColor2); });
    // Clicking a colour is clicking its button, which takes the focus and
    // is read for it.
    m_shColor1->ShowColorOf(sbColor1);
    m_shColor2->ShowColorOf(sbColor2);
    grid->addWidget(sbColor1, 0, 0);
    grid->addWidget(m_shColor1, 0, 1);
    grid->addWidget(sbColor2, 1, 0);
    grid->addWidget(m_shColor2, 1, 1);

    m_cbDays = Named(new QComboBox(page), "cbDays");
    m_cbStartOfWeek = Named(new QComboBox(page), "cbStartOfWeek");
    grid->addWidget(NamedLabel(page, "lbColorChange", QStringLiteral("Change color on"), m_cbDays), 2, 0);
    grid->addWidget(m_cbDays, 2, 1, 1, 2);
    grid->addWidget(NamedLabel(page, "lbStartOfWeek", QStringLiteral("Start of week"), m_cbStartOfWeek), 3, 0);
    grid->addWidget(m_cbStartOfWeek, 3, 1, 1, 2);
    // "Change color on" lists the days from the first of the week, so it
    // follows that choice at once, keeping the weekday chosen in it.
    connect(m_cbStartOfWeek, &QComboBox::currentIndexChanged, this, [this](int startOfWeek) {
        if (startOfWeek < 0)
            return;
        const int weekday = (m_daysListStart + std::max(m_cbDays->currentIndex(), 0)) % 7;
        FillColorChangeList(startOfWeek, (weekday - startOfWeek + 7) % 7);
    });

    m_shColorHoliday = NamedShape(page, "_sbColorHoliday");
    grid->addWidget(NamedLabel(page, "lbHoliday", QStringLiteral("Holiday"), m_shColorHoliday), 4, 0);
    grid->addWidget(m_shColorHoliday, 4, 2);
    m_edField1 = Named(new QLineEdit(QStringLiteral("Field 1"), page), "edField1");
    m_shColorField1 = NamedShape(page, "_sbColorField1");
    grid->addWidget(NamedLabel(page, "lbField1", QStringLiteral("Field 1"), m_edField1), 5, 0);
    grid->addWidget(m_edField1, 5, 1);
    grid->addWidget(m_shColorField1, 5, 2);
    m_edField2 = Named(new QLineEdit(QStringLiteral("Field 2"), page), "edField2");
    m_shColorField2 = NamedShape(page, "_sbColorField2");
    grid->addWidget(NamedLabel(page, "lbField2", QStringLiteral("Field 2"), m_edField2), 6, 0);
    grid->addWidget(m_edField2, 6, 1);
    grid->addWidget(m_shColorField2, 6, 2);
    for (TColorShape *shape : {m_shColorHoliday, m_shColorField1, m_shColorField2})
        connect(shape, &TColorShape::LeftButtonReleased, this, [this, shape] { ChooseColor(shape); });

    m_edDoc1 = Named(new QLineEdit(page), "edDoc1");
    m_edDoc2 = Named(new QLineEdit(page), "edDoc2");
    auto *sbDoc1 = FlatButton(page, "_sbDoc1", QStringLiteral("..."));
    auto *sbDoc2 = FlatButton(page, "_sbDoc2", QStringLiteral("..."));
    connect(sbDoc1, &QToolButton::clicked, this, AsCommand([this] { ChooseDocument(m_edDoc1); }));
    connect(sbDoc2, &QToolButton::clicked, this, AsCommand([this] { ChooseDocument(m_edDoc2); }));
    grid->addWidget(NamedLabel(page, "lbDoc1", QStringLiteral("Document 1"), m_edDoc1), 7, 0);
    grid->addWidget(m_edDoc1, 7, 1);
    grid->addWidget(sbDoc1, 7, 2, Qt::AlignLeft);
    grid->addWidget(NamedLabel(page, "lbDoc2", QStringLiteral("Document 2"), m_edDoc2), 8, 0);
    grid->addWidget(m_edDoc2, 8, 1);
    grid->addWidget(sbDoc2, 8, 2, Qt::AlignLeft);
    // Each "..." follows its edit, as they stand.
    setTabOrder(m_edDoc1, sbDoc1);
    setTabOrder(sbDoc1, m_edDoc2);
    setTabOrder(m_edDoc2, sbDoc2);

    m_sbFont = FlatButton(page, "_sbFont", QString());
    connect(m_sbFont, &QToolButton::clicked, this, AsCommand([this] { _sbFontClick(); }));
    grid->addWidget(NamedLabel(page, "lbFont", QStringLiteral("Font"), m_sbFont), 9, 0);
    grid->addWidget(m_sbFont, 9, 1, 1, 2, Qt::AlignLeft);
    m_cbReportVisible = NamedCheckBox(page, "cbReportVisible", QStringLiteral("Show the mark report in the menu"));
    grid->addWidget(m_cbReportVisible, 10, 0, 1, 3);
    grid->setRowStretch(11, 1);
    return page;
}

QWidget *TFrmParameters::CreateEventsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    m_cbAnnual = NamedCheckBox(page, "cbAnnual", QStringLiteral("Data starting by >> occurs every year"));
    m_cbJoursFeries = NamedCheckBox(page, "cbJoursFeries", QStringLiteral("Display french holidays"), true);
    m_cbUserHolidays = NamedCheckBox(page, "cbUserHolidays", QStringLiteral("Display user defined holidays"));
    PairCheckBoxes(m_cbJoursFeries, m_cbUserHolidays);
    m_edUserDefinedHolidays = Named(new QLineEdit(page), "edUserDefinedHolidays");
    m_edUserDefinedHolidays->setToolTip(QStringLiteral("Holiday rule file"));
    connect(m_edUserDefinedHolidays, &QLineEdit::textChanged, this,
            AsCommand([this] { edUserDefinedHolidaysChange(); }));
    auto *sbUserDefinedHolidays = FlatButton(page, "_sbUserDefinedHolidays", QStringLiteral("..."));
    sbUserDefinedHolidays->setToolTip(QStringLiteral("Choose the holiday rule file"));
    connect(sbUserDefinedHolidays, &QToolButton::clicked, this, AsCommand([this] { _sbUserDefinedHolidaysClick(); }));
    m_memoFeries = Named(new QPlainTextEdit(page), "MemoFeries");
    m_memoFeries->setReadOnly(true);
    m_memoFeries->setToolTip(QStringLiteral("Holidays of the rule file this year"));
    m_memoFeries->setTabChangesFocus(true);
    m_memoFeries->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lbRuleWarning = NamedLabel(page, "_lbRuleWarning", QString());
    m_lbRuleWarning->setWordWrap(true);
    m_lbRuleWarning->hide();

    grid->addWidget(m_cbAnnual, 0, 0, 1, 2);
    grid->addWidget(m_cbJoursFeries, 1, 0, 1, 2);
    grid->addWidget(m_cbUserHolidays, 2, 0, 1, 2);
    grid->addWidget(m_edUserDefinedHolidays, 3, 0);
    grid->addWidget(sbUserDefinedHolidays, 3, 1);
    grid->addWidget(m_memoFeries, 4, 0, 1, 2);
    grid->addWidget(m_lbRuleWarning, 5, 0, 1, 2);
    return page;
}

QWidget *TFrmParameters::CreatePathPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    m_cbDefaultPath = NamedCheckBox(page, "cbDefaultPath", QStringLiteral("Use default storage location"), true);
    m_lbDefaultPath = NamedLabel(page, "_lbDefaultPath", QString());
    m_lbDefaultPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cbUserPath = NamedCheckBox(page, "cbUserPath", QStringLiteral("Use user defined storage location"));
    PairCheckBoxes(m_cbDefaultPath, m_cbUserPath);
    m_edUserPath = Named(new QLineEdit(page), "edUserPath");
    auto *sbUserPath = FlatButton(page, "_sbUserPath", QStringLiteral("..."));
    connect(sbUserPath, &QToolButton::clicked, this, AsCommand([this] { _sbUserPathClick(); }));
    m_cbTrayIcon = NamedCheckBox(page, "cbTrayIcon", QStringLiteral("Show Diarix in Tray Icon"), true);
    m_cbDemarrage = NamedCheckBox(page, "CbDemarrage", QStringLiteral("Launch Diarix at startup"));

    grid->addWidget(m_cbDefaultPath, 0, 0, 1, 2);
    grid->addWidget(m_lbDefaultPath, 1, 0, 1, 2);
    grid->addWidget(m_cbUserPath, 2, 0, 1, 2);
    grid->addWidget(m_edUserPath, 3, 0);
    grid->addWidget(sbUserPath, 3, 1);
    grid->addWidget(m_cbTrayIcon, 4, 0, 1, 2);
    grid->addWidget(m_cbDemarrage, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return page;
}

void TFrmParameters::PairCheckBoxes(QCheckBox *first, QCheckBox *second)
{
    // Exactly one box of a pair is checked: whichever changes, by a click or
    // by code, sets its partner to the opposite.
    const auto follow = [this](QCheckBox *partner, bool checked) {
        if (InToggle)
            return;
        InToggle = true;
        struct TClearOnExit
        {
            bool &Flag;
            ~TClearOnExit() { Flag = false; }
        } clear{InToggle};
        partner->setChecked(!checked);
    };
    connect(first, &QCheckBox::toggled, this, [=](bool checked) { follow(second, checked); });
    connect(second, &QCheckBox::toggled, this, [=](bool checked) { follow(first, checked); });
}

void TFrmParameters::showEvent(QShowEvent *event)
{
    EnsureFormCreated();
    FormShow();
    TFrmBaseDialog::showEvent(event);
    FocusFirstField();
}

void TFrmParameters::FocusFirstField()
{
    // The focus starts on the page's first field rather than on OK, so that
    // Ctrl+Tab and Ctrl+Page Down turn the pages at once.
    QWidget *page = m_pages->currentWidget();
    for (QWidget *widget = page->nextInFocusChain(); widget != page; widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(page)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TFrmParameters::FormShow()
{
    m_cbStartOfWeek->clear();
    for (int i = 0; i < 7; ++i)
        m_cbStartOfWeek->addItem(WeekdayName(i));
    m_shColor1->SetBrush(Color1);
    m_shColor2->SetBrush(Color2);
    m_shColorHoliday->SetBrush(ColorHoliday);
    m_shColorField1->SetBrush(ColorField1);
    m_shColorField2->SetBrush(ColorField2);
    m_cbStartOfWeek->setCurrentIndex(StartOfWeek);
    FillColorChangeList(StartOfWeek, ColorChange);

    m_cbDemarrage->setChecked(GlobalContexte->GetAutoStart());
    m_sbFont->setText(font().family());
    m_lbDefaultPath->setText(QDir::toNativeSeparators(GlobalContexte->GetDefaultDocumentPath()));
    const bool userPath = GlobalContexte->IsDocumentPathUserDefined();
    m_cbDefaultPath->setChecked(!userPath);
    m_cbUserPath->setChecked(userPath);
    m_edUserPath->setText(userPath ? GlobalContexte->GetDocumentPath() : QString());
    NameControlsForScreenReaders();
}

void TFrmParameters::NameControlsForScreenReaders()
{
    // Controls without a label of their own are read by the caption of the
    // one they belong to, in the dialog's language.
    const auto caption = [this](const char *name) {
        QObject *control = findChild<QObject *>(QString::fromLatin1(name));
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text().remove(u'&');
        return QString();
    };
    const auto name = [this](const char *controlName, const QString &spoken) {
        if (auto *control = findChild<QWidget *>(QString::fromLatin1(controlName)))
            control->setAccessibleName(spoken);
    };
    name("_sbColorField1", caption("lbField1"));
    name("_sbColorField2", caption("lbField2"));
    name("_sbDoc1", caption("lbDoc1"));
    name("_sbDoc2", caption("lbDoc2"));
    name("_sbFont", caption("lbFont"));
    for (const char *control : {"edUserDefinedHolidays", "_sbUserDefinedHolidays", "MemoFeries"})
        name(control, findChild<QWidget *>(QString::fromLatin1(control))->toolTip());
    for (const char *control : {"edUserPath", "_sbUserPath"})
        name(control, caption("cbUserPath"));
    m_sbFont->setAccessibleDescription(m_sbFont->text());
}

void TFrmParameters::FillColorChangeList(int startOfWeek, int colorChange)
{
    m_daysListStart = startOfWeek;
    m_cbDays->clear();
    for (int i = 0; i < 7; ++i)
        m_cbDays->addItem(WeekdayName(startOfWeek + i));
    m_cbDays->setCurrentIndex(colorChange);
}

void TFrmParameters::FormClose()
{
    TFrmBaseDialog::FormClose();
    Color1 = m_shColor1->Brush();
    Color2 = m_shColor2->Brush();
    ColorHoliday = m_shColorHoliday->Brush();
    ColorField1 = m_shColorField1->Brush();
    ColorField2 = m_shColorField2->Brush();
    ColorChange = m_cbDays->currentIndex();
    StartOfWeek = m_cbStartOfWeek->currentIndex();
}

void TFrmParameters::SetCalendarSettings(const TCalendarSettings &settings)
{
    Color1 = settings.Color1;
    Color2 = settings.Color2;
    ColorHoliday = settings.ColorHoliday;
    ColorField1 = settings.ColorField1;
    ColorField2 = settings.ColorField2;
    ColorChange = settings.ColorChange;
    StartOfWeek = settings.StartOfWeek;
    m_cbJoursFeries->setChecked(settings.JoursFeriesDefaut);
    m_edUserDefinedHolidays->setText(settings.JoursFerieFile);
    m_cbAnnual->setChecked(settings.Annual);
}

TCalendarSettings TFrmParameters::CalendarSettings() const
{
    TCalendarSettings settings;
    settings.Color1 = Color1;
    settings.Color2 = Color2;
    settings.ColorHoliday = ColorHoliday;
    settings.ColorField1 = ColorField1;
    settings.ColorField2 = ColorField2;
    settings.ColorChange = ColorChange;
    settings.StartOfWeek = StartOfWeek;
    settings.JoursFeriesDefaut = m_cbJoursFeries->isChecked();
    settings.JoursFerieFile = m_edUserDefinedHolidays->text();
    settings.Annual = m_cbAnnual->isChecked();
    return settings;
}

void TFrmParameters::accept()
{
    BtOKClick();
    TFrmBaseDialog::accept();
}

void TFrmParameters::BtOKClick()
{
    // The empty text stands for the default folder, which then keeps
    // following the program.
    GlobalContexte->SetDocumentPath(m_cbUserPath->isChecked() ? ExcludeBackslash(m_edUserPath->text()) : QString());
}

void TFrmParameters::ChooseColor(TColorShape *shape)
{
    if (const auto color = Dialogs::ChooseColor(this, ToQColor(shape->Brush(), palette())))
        shape->SetBrush(FromQColor(*color));
}

void TFrmParameters::_sbFontClick()
{
    const auto chosen = Dialogs::ChooseFont(this, font());
    if (!chosen)
        return;
    // Only the name and the size: the style stays the dialog's own.
    QFont changed = font();
    changed.setFamily(chosen->family());
    if (chosen->pointSizeF() > 0)
        changed.setPointSizeF(chosen->pointSizeF());
    else
        changed.setPixelSize(chosen->pixelSize());
    setFont(changed);
    m_sbFont->setText(changed.family());
}

void TFrmParameters::ChooseDocument(QLineEdit *edit)
{
    if (const auto path = Dialogs::ChooseOpenFile(this, QString(), edit->text(), AnyFileFilter))
        edit->setText(QDir::toNativeSeparators(*path));
}

void TFrmParameters::_sbUserPathClick()
{
    QString folder = m_edUserPath->text();
    if (BrowseForFolder(QString(), QString(), folder))
        m_edUserPath->setText(folder);
}

void TFrmParameters::_sbUserDefinedHolidaysClick()
{
    const QString current = m_edUserDefinedHolidays->text();
    const QString start = current.isEmpty() ? ProgramDataFolder(TProgramData::Holidays) : current;
    if (const auto path = Dialogs::ChooseOpenFile(this, QString(), start, RuleFileFilter)) {
        m_edUserDefinedHolidays->setText(QDir::toNativeSeparators(*path));
        // A file is chosen to be used.
        m_cbUserHolidays->setChecked(true);
    }
}

void TFrmParameters::edUserDefinedHolidaysChange()
{
    const THolidayPreview preview = HolidayPreview(m_edUserDefinedHolidays->text(), Clock::Today().year());
    m_memoFeries->setPlainText(preview.Lines.join(u'\n'));
    m_lbRuleWarning->setText(preview.Warning);
    m_lbRuleWarning->setVisible(!preview.Warning.isEmpty());
}
