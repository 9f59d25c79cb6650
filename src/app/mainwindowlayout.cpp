#include "app/mainwindow.h"

#include "app/diarysync.h"
#include "app/filenotice.h"
#include "app/gridnotesbox.h"
#include "app/notesmirror.h"
#include "app/phonelistmodel.h"
#include "app/phonepage.h"
#include "app/searchbar.h"
#include "app/traymode.h"
#include "app/typednotes.h"
#include "app/windowparts.h"
#include "calendar/grid/kvcalendar.h"
#include "controls/artwork.h"
#include "controls/kvlabellink.h"
#include "frame/windows/command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The main window's design size.
constexpr QSize DesignSize(687, 430);
constexpr int DatePanelHeight = 38;
constexpr QSize NavigationButtonSize(34, 37);
constexpr int DocPanelHeight = 27;
constexpr int DocLinkTop = 6;
constexpr int DocLinkGap = 10;
constexpr int RightPanelMinimumWidth = 30;

// A splitter measures all it holds whenever it is given a widget; one given
// hidden is measured once, when the window shows.
void AddToSplitter(QSplitter *splitter, QWidget *panel)
{
    panel->hide();
    splitter->addWidget(panel);
    panel->show();
}

TkvLabel *ShadowLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = Named(new TkvLabel(parent), name);
    label->SetOptions(loShadow);
    label->SetShadowX(3);
    label->SetShadowY(3);
    label->SetCaption(caption);
    return label;
}

QPlainTextEdit *Memo(QWidget *parent, const char *name)
{
    auto *memo = Named(new QPlainTextEdit(parent), name);
    // Tab leaves the memo, as it leaves every other control.
    memo->setTabChangesFocus(true);
    return memo;
}

// A link to one of the user's documents. The window's click handler opens
// the document; the link itself opens nothing, as its caption (the file's
// bare name) would name some other file in the current folder. A caption
// too long for the link ends with "…"; it is underlined in whatever font
// the window takes, just under its text.
class TDocumentLink final : public TkvLabelLink
{
public:
    using TkvLabelLink::TkvLabelLink;

protected:
    void ExecuteLink() override {}

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        const QFontMetrics metrics(underlined);
        // The one space on each side that every label keeps.
        const int space = metrics.horizontalAdvance(u' ');
        const QRect box = rect().adjusted(space, 0, -space, 0);
        painter.setPen(FontColor());
        painter.drawText(box, AlignmentFlag() | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(Caption(), Qt::ElideRight, box.width()));
    }
};

TkvLabelLink *DocLink(QWidget *parent, const char *name, const QString &caption, TAlignment alignment)
{
    auto *link = Named(new TDocumentLink(parent), name);
    link->UseUnderlinedFont();
    link->SetAutoSize(false);
    link->SetAlignment(alignment);
    link->SetCaption(caption);
    return link;
}

// A panel that tells its owner when its size or its font changes, so that
// the owner lays out what it holds.
class TResizingPanel final : public QWidget
{
public:
    TResizingPanel(QWidget *parent, std::function<void()> onResize)
        : QWidget(parent)
        , m_onResize(std::move(onResize))
    {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_onResize();
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

void TfrmMainDiarix::CreateControls()
{
    setWindowTitle(QStringLiteral("Diarix"));
    resize(DesignSize);
    m_phoneList = new TPhoneListModel(this);

    Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setChildrenCollapsible(false);
    AddToSplitter(Splitter1, CreateCalendarPanel());
    AddToSplitter(Splitter1, CreateRightPanel());
    // The right panel keeps its width when the window is resized.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    StackedLayout(this)->addWidget(Splitter1);

    _meDayDataGrid = Named(new TGridNotesBox(this, m_calendar), "_meDayDataGrid");
    m_notesMirror = new TNotesMirror(_meDayData, _meDayDataGrid);
    m_typedInMemo = std::make_unique<TTypedNotes>(*_meDayData->document());
    m_typedInGridBox = std::make_unique<TTypedNotes>(*_meDayDataGrid->document());

    CreatePopupItems();
    CreateKeys();
    m_trayMode = new TTrayMode(*this, PopupMenu());
    NameControlsForScreenReaders();
    m_calendar->setFocus();
}

QWidget *TfrmMainDiarix::CreateCalendarPanel()
{
    QWidget *panel = Panel(this, "_pnCalendar");
    QVBoxLayout *layout = StackedLayout(panel);
    layout->addWidget(CreateDatePanel(panel));
    m_calendar = Named(new TkvCalendar(*m_diary, panel), "Calendar");
    m_calendar->SetGridLineWidth(0);
    m_calendar->SetStartOfWeek(0);
    layout->addWidget(m_calendar, 1);
    CreateDiarySync(panel);
    layout->addWidget(m_diarySync->Notice());
    return panel;
}

QWidget *TfrmMainDiarix::CreateDatePanel(QWidget *parent)
{
    QWidget *panel = Panel(parent, "_pnDate");
    panel->setFixedHeight(DatePanelHeight);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(1);
    _sbPrevYear = PictureButton(panel, "_sbPrevYear", TButtonGlyph::PreviousYear, QStringLiteral("Previous year"),
                                NavigationButtonSize);
    _sbPrev = PictureButton(panel, "_sbPrev", TButtonGlyph::PreviousMonth, QStringLiteral("Previous month"),
                            NavigationButtonSize);
    _sbPrevDay = PictureButton(panel, "_sbPrevDay", TButtonGlyph::PreviousDay, QStringLiteral("Previous day"),
                               NavigationButtonSize);
    _lbDate = ShadowLabel(panel, "_lbDate", QString());
    _lbDate->SetAutoSize(false);
    _lbDate->SetAlignment(taCenter);
    _lbDate->SetLayout(tlCenter);
    QFont dateFont = _lbDate->font();
    dateFont.setBold(true);
    dateFont.setPixelSize(15);
    _lbDate->setFont(dateFont);
    _lbDate->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _sbNextDay =
        PictureButton(panel, "_sbNextDay", TButtonGlyph::NextDay, QStringLiteral("Next day"), NavigationButtonSize);
    _sbNext =
        PictureButton(panel, "_sbNext", TButtonGlyph::NextMonth, QStringLiteral("Next month"), NavigationButtonSize);
    _sbNextYear =
        PictureButton(panel, "_sbNextYear", TButtonGlyph::NextYear, QStringLiteral("Next year"), NavigationButtonSize);
    // The visible way to the commands of the popup menu.
    sbMenu = PictureButton(panel, "sbMenu", TButtonGlyph::Menu, QStringLiteral("Commands and settings (Shift+F10)"),
                           NavigationButtonSize);
    sbMenu->setText(QStringLiteral("Menu"));
    for (QWidget *widget :
         {static_cast<QWidget *>(_sbPrevYear), static_cast<QWidget *>(_sbPrev), static_cast<QWidget *>(_sbPrevDay)})
        layout->addWidget(widget);
    layout->addWidget(_lbDate, 1);
    for (QWidget *widget : {static_cast<QWidget *>(_sbNextDay), static_cast<QWidget *>(_sbNext),
                            static_cast<QWidget *>(_sbNextYear), static_cast<QWidget *>(sbMenu)})
        layout->addWidget(widget);
    return panel;
}

QWidget *TfrmMainDiarix::CreateRightPanel()
{
    _pnRight = Panel(this, "_pnRight");
    _pnRight->setMinimumWidth(RightPanelMinimumWidth);
    Splitter2 = Named(new QSplitter(Qt::Vertical, _pnRight), "Splitter2");
    Splitter2->setHandleWidth(3);
    Splitter2->setChildrenCollapsible(false);
    StackedLayout(_pnRight)->addWidget(Splitter2);

    _pnTopMemo = Panel(Splitter2, "_pnTopMemo");
    QVBoxLayout *notes = StackedLayout(_pnTopMemo);
    lbDayNotes = ShadowLabel(_pnTopMemo, "lbDayNotes", QStringLiteral("Day's notes"));
    lbDayNotes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    notes->addWidget(lbDayNotes);
    _meDayData = Memo(_pnTopMemo, "_meDayData");
    // The panel may be as low as 80 pixels; the label keeps its height.
    _meDayData->setMinimumHeight(24);
    notes->addWidget(_meDayData, 1);
    AddToSplitter(Splitter2, _pnTopMemo);
    AddToSplitter(Splitter2, CreateToDoPanel(Splitter2));
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    return _pnRight;
}

QWidget *TfrmMainDiarix::CreateToDoPanel(QWidget *parent)
{
    QWidget *panel = Panel(parent, "_PnToDo");
    QVBoxLayout *layout = StackedLayout(panel);
    layout->addWidget(CreateDocPanel(panel));
    layout->addWidget(m_searchBar->Bar());

    PageControl = Named(new QTabWidget(panel), "PageControl");
    QWidget *toDoPage = Panel(PageControl, "tsToDo");
    moToDo = Memo(toDoPage, "moToDo");
    StackedLayout(toDoPage)->addWidget(moToDo);
    PageControl->addTab(toDoPage, QStringLiteral("To do"));

    tsTel = new TPhonePage(m_phoneList, PageControl);
    PageControl->addTab(tsTel, QStringLiteral("Phone"));

    PageControl->addTab(CreateInfosPage(PageControl), QStringLiteral("Infos"));
    PageControl->setCurrentIndex(0);
    // In a narrow column the tabs scroll; the arrows of the tab row do
    // that for them, so Tab does not stop on the scroll buttons.
    for (const char *scroll : {"ScrollLeftButton", "ScrollRightButton"}) {
        if (auto *button = PageControl->findChild<QToolButton *>(QString::fromLatin1(scroll)))
            button->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(PageControl, 1);
    return panel;
}

QWidget *TfrmMainDiarix::CreateDocPanel(QWidget *parent)
{
    _pnDoc = Named(new TResizingPanel(parent, [this] { _pnDocResize(); }), "_pnDoc");
    _pnDoc->setFixedHeight(DocPanelHeight);
    // The search bar goes below this panel, its button into it.
    m_searchBar = new TSearchBar(*m_diary, *m_diarySync, *m_calendar, parent, _pnDoc);
    _sbDoc1 = DocLink(_pnDoc, "_sbDoc1", QStringLiteral("Doc1"), taLeftJustify);
    _sbDoc2 = DocLink(_pnDoc, "_sbDoc2", QStringLiteral("Doc2"), taRightJustify);
    // Tab goes from the search button to the links, then into the bar.
    QWidget::setTabOrder(m_searchBar->Toggle(), _sbDoc1);
    QWidget::setTabOrder(_sbDoc1, _sbDoc2);
    return _pnDoc;
}

void TfrmMainDiarix::_pnDocResize()
{
    // Both gaps count, the one after the search button and the one between
    // the links, so that the second link ends inside the panel.
    QToolButton *searchToggle = m_searchBar->Toggle();
    const int linkWidth = (_pnDoc->width() - searchToggle->width() - 2 * DocLinkGap) / 2 - 1;
    const int linkHeight = _sbDoc1->sizeHint().height();
    // A large font makes the panel higher, so that the links are not cut.
    _pnDoc->setFixedHeight(std::max(DocPanelHeight, DocLinkTop + linkHeight + 1));
    searchToggle->move(0, 0);
    _sbDoc1->setGeometry(searchToggle->width() + DocLinkGap, DocLinkTop, linkWidth, linkHeight);
    _sbDoc2->setGeometry(_sbDoc1->x() + _sbDoc1->width() + DocLinkGap, DocLinkTop, linkWidth, linkHeight);
}

int TfrmMainDiarix::RightPanelWidthNeeded() const
{
    const int frame = 2 * PageControl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl);
    const int tabs = PageControl->tabBar()->sizeHint().width() + frame;
    const int link = std::max(_sbDoc1->sizeHint().width(), _sbDoc2->sizeHint().width());
    const int links = m_searchBar->Toggle()->width() + 2 * DocLinkGap + 2 * (link + 1);
    // Long document names are elided rather than take the calendar's room.
    return std::max(tabs, std::min(links, width() / 2));
}

QWidget *TfrmMainDiarix::CreateInfosPage(QWidget *parent)
{
    QWidget *page = Panel(parent, "TsInfos");
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    cbHoliday = Named(new QCheckBox(QStringLiteral("&Holiday"), page), "cbHoliday");
    _cbField1 = Named(new QCheckBox(QStringLiteral("Field 1"), page), "_cbField1");
    _cbField2 = Named(new QCheckBox(QStringLiteral("Field 2"), page), "_cbField2");
    layout->addWidget(cbHoliday);
    layout->addWidget(_cbField1);
    layout->addWidget(_cbField2);
    layout->addStretch(1);
    _lbStatus = Named(new TkvLabel(page), "_lbStatus");
    _lbStatus->SetAutoSize(false);
    _lbStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_lbStatus);
    return page;
}

void TfrmMainDiarix::CreatePopupItems()
{
    QMenu *menu = PopupMenu();
    const auto item = [menu](const char *name, const QString &caption) {
        auto *action = Named(new QAction(caption, menu), name);
        return action;
    };
    QAction *about = menu->findChild<QAction *>(QStringLiteral("cmAbout"));
    cmParameters = item("cmParameters", QStringLiteral("&Parameters"));
    cmPrint = item("cmPrint", QStringLiteral("Pr&int…"));
    cmSavePdf = item("cmSavePdf", QStringLiteral("Save as P&DF…"));
    cmExport = item("cmExport", QStringLiteral("E&xport"));
    cmReport = item("cmReport", QStringLiteral("&Report"));
    cmReport->setVisible(false);
    QAction *separator = item("_N1", QString());
    separator->setSeparator(true);
    menu->insertActions(about, {cmParameters, cmPrint, cmSavePdf, cmExport, cmReport, separator});
}
