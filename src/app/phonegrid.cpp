#include "app/phonegrid.h"

#include "app/phonelistmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class TPhoneCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && !TPhoneListModel::AcceptsSeparator(index.column())) {
            static const QRegularExpression withoutSeparator(QStringLiteral("[^|]*"));
            line->setValidator(new QRegularExpressionValidator(withoutSeparator, line));
        }
        return editor;
    }
};

} // namespace

TPhoneGrid::TPhoneGrid(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new TPhoneCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowHeightToFont();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
}

void TPhoneGrid::SetColumnWidths(int width0, int width1, int width2)
{
    const int widths[] = {width0, width1, width2};
    for (int column = 0; column < 3; ++column)
        setColumnWidth(column, std::max(widths[column], MinimumColumnWidth));
}

void TPhoneGrid::ShareWidthOnceSized()
{
    m_shareWidth = true;
    if (isVisible())
        ShareWidth();
}

void TPhoneGrid::ShareWidth()
{
    const int share = viewport()->width() / 3;
    if (share <= 0)
        return;
    m_shareWidth = false;
    for (int column = 0; column < 3; ++column)
        setColumnWidth(column, std::max({share, horizontalHeader()->sectionSizeHint(column), MinimumColumnWidth}));
}

void TPhoneGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_shareWidth)
        ShareWidth();
}

void TPhoneGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitRowHeightToFont();
}

void TPhoneGrid::FitRowHeightToFont()
{
    // Rows as tight as the font allows, never below the classic 15 pixels.
    verticalHeader()->setDefaultSectionSize(std::max(15, fontMetrics().height() + 4));
}
