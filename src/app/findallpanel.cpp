#include "app/findallpanel.h"

#include "app/appstrings.h"
#include "controls/artwork.h"
#include "frame/language/stringlist.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum TFoundDayRole
{
    DateRole = Qt::UserRole,
    // Where the match stands in the item's text.
    MatchStartRole,
    MatchLengthRole,
};

// Draws an item's text with its match in bold. The text comes from the
// notes and is drawn as it stands, never read as rich text.
class TMatchDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget *widget = item.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        const qsizetype start = index.data(MatchStartRole).toInt();
        const qsizetype length = index.data(MatchLengthRole).toInt();
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
        QFont bold = item.font;
        bold.setBold(true);
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(area);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        int x = area.left();
        const auto draw = [&](QStringView piece, const QFont &font) {
            const QFontMetrics metrics(font);
            const int room = area.right() - x;
            if (piece.isEmpty() || room <= 0)
                return;
            const QString shown = metrics.elidedText(piece.toString(), Qt::ElideRight, room);
            painter->setFont(font);
            painter->drawText(QRect(x, area.top(), room, area.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += metrics.horizontalAdvance(shown);
        };
        draw(QStringView(text).first(start), item.font);
        draw(QStringView(text).sliced(start, length), bold);
        draw(QStringView(text).sliced(start + length), item.font);
        painter->restore();
    }
};

} // namespace

TFindAllPanel::TFindAllPanel(QWidget *parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_close(new QToolButton(this))
    , m_list(new QListWidget(this))
    , m_stop(new QShortcut(QKeySequence(Qt::Key_Escape), this))
{
    // The texts are set at run time.
    m_status->setObjectName(QStringLiteral("_lbFindAll"));
    m_status->setTextFormat(Qt::PlainText);
    m_progress->setObjectName(QStringLiteral("_pbFindAll"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(m_status->sizeHint().height());
    m_progress->hide();
    m_close->setObjectName(QStringLiteral("_sbCloseFindAll"));
    m_close->setAutoRaise(true);
    m_close->setIcon(ButtonIcon(TButtonGlyph::Cancel));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_list->setObjectName(QStringLiteral("_lvFindAll"));
    m_list->setItemDelegate(new TMatchDelegate(m_list));
    m_list->setUniformItemSizes(true);
    // The lines end in "…" at the panel's edge rather than scroll.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(QStringLiteral("Days found"));
    m_stop->setContext(Qt::WindowShortcut);
    m_stop->setEnabled(false);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(2, 0, 0, 0);
    head->addWidget(m_status, 1);
    head->addWidget(m_progress, 1);
    head->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(head);
    layout->addWidget(m_list, 1);

    const auto choose = [this](QListWidgetItem *item) { emit DayChosen(item->data(DateRole).toDouble()); };
    connect(m_list, &QListWidget::itemActivated, this, choose);
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    connect(m_stop, &QShortcut::activated, this, [this] { m_stopAsked = true; });
}

void TFindAllPanel::Start()
{
    m_running = true;
    m_stopAsked = false;
    m_list->clear();
    m_status->setText(GlobalString(StrSearching));
    m_progress->setValue(0);
    m_progress->show();
    m_close->setEnabled(false);
    m_stop->setEnabled(true);
    show();
}

bool TFindAllPanel::Progress(int monthsRead, int monthsInAll)
{
    m_progress->setMaximum(monthsInAll);
    m_progress->setValue(monthsRead);
    QCoreApplication::processEvents();
    return !m_stopAsked;
}

void TFindAllPanel::Show(const std::vector<TFoundDay> &days)
{
    const QLocale locale;
    for (const TFoundDay &day : days) {
        const QString date = locale.toString(ToQDate(day.Date), QLocale::ShortFormat) + QStringLiteral("  ");
        auto *item = new QListWidgetItem(date + day.Match.Line, m_list);
        item->setData(DateRole, day.Date);
        item->setData(MatchStartRole, int(date.size() + day.Match.MatchStart));
        item->setData(MatchLengthRole, int(day.Match.MatchLength));
    }
    const QString count = days.empty() ? GlobalString(StrNothingFound)
                                       : GlobalString(StrDaysFound).arg(qsizetype(days.size()));
    m_status->setText(m_stopAsked ? GlobalString(StrSearchStopped) + QStringLiteral(" ") + count : count);
    Finish();
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        m_list->setFocus();
    }
}

void TFindAllPanel::Abandon()
{
    m_status->clear();
    Finish();
}

void TFindAllPanel::Finish()
{
    m_running = false;
    m_progress->hide();
    m_close->setEnabled(true);
    m_stop->setEnabled(false);
}
