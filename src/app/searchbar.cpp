#include "app/searchbar.h"

#include "app/diarysync.h"
#include "app/findallpanel.h"
#include "app/windowparts.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/readers/notesearch.h"
#include "calendar/store/diary.h"
#include "frame/windows/command.h"
#include "tools/errors.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

namespace {

constexpr QSize ToggleSize(22, 26);
constexpr int RowHeight = 26;

} // namespace

TSearchBar::TSearchBar(TDiary &diary, TDiarySync &sync, TkvCalendar &calendar, QWidget *barParent,
                       QWidget *toggleParent)
    : QObject(barParent)
    , m_diary(diary)
    , m_sync(sync)
    , m_calendar(calendar)
{
    m_toggle =
        PictureButton(toggleParent, "_sbSearch", TButtonGlyph::Search, QStringLiteral("Search the notes"), ToggleSize);
    m_toggle->setCheckable(true);

    // The text between the two directions, and below it the options.
    m_bar = Panel(barParent, "_pnSearch");
    m_bar->setFixedHeight(2 * RowHeight);
    auto *rows = StackedLayout(m_bar);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    rows->addLayout(layout);
    m_backward = PictureButton(m_bar, "_sbsearchbefore", TButtonGlyph::SearchBackward,
                               QStringLiteral("Search backward"), QSize(RowHeight, RowHeight));
    m_text = Named(new QLineEdit(m_bar), "edSearch");
    m_forward = PictureButton(m_bar, "_sbsearchafter", TButtonGlyph::SearchForward, QStringLiteral("Search forward"),
                              QSize(RowHeight, RowHeight));
    layout->addWidget(m_backward);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_forward);

    m_ignoreAccents = Named(new QCheckBox(QStringLiteral("Ignore accents"), m_bar), "cbIgnoreAccents");
    m_ignoreAccents->setToolTip(QStringLiteral("Accented letters count as their bare letters: cafe finds café"));
    // In a narrow column the caption is cut rather than drawn under the
    // button; the hint tells it whole.
    m_ignoreAccents->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_findAll = Named(new QToolButton(m_bar), "sbFindAll");
    m_findAll->setText(QStringLiteral("Find all"));
    m_findAll->setToolTip(QStringLiteral("List every day whose notes hold the text"));
    m_findAll->setFixedHeight(RowHeight);
    auto *options = new QHBoxLayout;
    options->setContentsMargins(4, 0, 0, 0);
    options->addWidget(m_ignoreAccents, 1);
    options->addWidget(m_findAll);
    rows->addLayout(options);
    m_bar->hide();

    // Every handler is a command: an error it meets is shown, and none
    // leaves the handler.
    connect(m_toggle, &QToolButton::toggled, this, AsCommand([this] { ToggleClicked(); }));
    connect(m_backward, &QToolButton::clicked, this, AsCommand([this] { SearchTowards(false); }));
    connect(m_forward, &QToolButton::clicked, this, AsCommand([this] { SearchTowards(true); }));
    connect(m_text, &QLineEdit::returnPressed, this, AsCommand([this] { SearchTowards(true); }));
    connect(m_findAll, &QToolButton::clicked, this, AsCommand([this] { FindAll(); }));
}

bool TSearchBar::Shown() const
{
    return !m_bar->isHidden();
}

void TSearchBar::SetShown(bool shown)
{
    m_bar->setVisible(shown);
    m_toggle->setChecked(shown);
}

bool TSearchBar::IgnoreAccents() const
{
    return m_ignoreAccents->isChecked();
}

void TSearchBar::SetIgnoreAccents(bool ignore)
{
    m_ignoreAccents->setChecked(ignore);
}

std::vector<TWindowKey> TSearchBar::Keys()
{
    return {
        {Qt::CTRL | Qt::Key_F, TKeyPlace::Anywhere, [this] { Show(); }, false, m_toggle},
        {QKeyCombination(Qt::Key_F3), TKeyPlace::Anywhere, [this] { SearchFromKeys(true); }, false, m_forward},
        {Qt::SHIFT | Qt::Key_F3, TKeyPlace::Anywhere, [this] { SearchFromKeys(false); }, false, m_backward},
        {QKeyCombination(Qt::Key_Escape), TKeyPlace::InArea, [this] { Close(); }, false, nullptr, m_bar},
    };
}

void TSearchBar::NameForScreenReaders()
{
    for (QToolButton *button : {m_toggle, m_backward, m_forward})
        button->setAccessibleName(button->toolTip());
    m_text->setAccessibleName(m_toggle->toolTip());
}

void TSearchBar::Show()
{
    m_toggle->setChecked(true);
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void TSearchBar::Close()
{
    m_toggle->setChecked(false);
    m_calendar.setFocus(Qt::ShortcutFocusReason);
}

void TSearchBar::SearchFromKeys(bool forward)
{
    // With nothing to look for, the keys open the bar to type it.
    if (m_text->text().isEmpty())
        Show();
    else
        SearchTowards(forward);
}

void TSearchBar::ToggleClicked()
{
    m_bar->setVisible(m_toggle->isChecked());
    if (!m_toggle->isChecked() && m_list && !m_list->Running())
        m_list->hide();
}

TAccents TSearchBar::Accents() const
{
    return m_ignoreAccents->isChecked() ? TAccents::Ignored : TAccents::Matter;
}

void TSearchBar::SearchTowards(bool forward)
{
    // The window stays responsive during a long search; a second one does
    // not start meanwhile. An error (a month file that cannot be read)
    // leaves with the cursor restored and the selection as it was, and the
    // control that had the focus in the bar (the text box, after Enter)
    // has it again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !m_bar->isAncestorOf(focused))
        focused = nullptr;
    m_bar->setEnabled(false);
    const auto done = qScopeGuard([this, focused] {
        m_bar->setEnabled(true);
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        QApplication::restoreOverrideCursor();
    });
    QCoreApplication::processEvents();
    const std::optional<TDateTime> found = SearchNotes(
        m_diary.Folder(), m_text->text(), m_calendar.CurrentDate(),
        forward ? TSearchDirection::Forward : TSearchDirection::Backward, [] { QCoreApplication::processEvents(); },
        QLocale::system(), Accents());
    if (found)
        m_calendar.SetCurrentDate(*found);
}

void TSearchBar::FindAll()
{
    // The list fills once the search is over; meanwhile the window stays
    // responsive, the progress shows and Escape stops the search with what
    // it found so far. The selected day counts as well, with what was just
    // typed in it.
    TFindAllPanel *list = FindAllPanel();
    if (list->Running())
        return;
    const QStringList problems = m_sync.Save(TDiary::Months);
    if (!problems.isEmpty())
        throw EDiarixError(problems.join(QStringLiteral("\n\n")));
    m_bar->setEnabled(false);
    list->Start();
    const auto done = qScopeGuard([this] { m_bar->setEnabled(true); });
    try {
        list->Show(FindAllNotes(m_diary.Folder(), m_text->text(), Accents(),
                                [list](int read, int inAll) { return list->Progress(read, inAll); }));
    } catch (...) {
        list->Abandon();
        throw;
    }
}

TFindAllPanel *TSearchBar::FindAllPanel()
{
    if (m_list)
        return m_list;
    // Below the bar, and after it for Tab.
    QWidget *panel = m_bar->parentWidget();
    auto *layout = static_cast<QBoxLayout *>(panel->layout());
    m_list = Named(new TFindAllPanel(panel), "_pnFindAll");
    m_list->hide();
    layout->insertWidget(layout->indexOf(m_bar) + 1, m_list, 1);
    QWidget *previous = m_findAll;
    for (QWidget *control : m_list->findChildren<QWidget *>()) {
        if (control->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    connect(m_list, &TFindAllPanel::DayChosen, this,
            [this](TDateTime date) { RunCommand([&] { m_calendar.SetCurrentDate(date); }); });
    return m_list;
}
