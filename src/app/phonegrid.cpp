#include "app/phonegrid.h"

#include "app/phonelistmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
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

    // The editor that opens on every cell holds the cell's text selected,
    // so that typing replaces it and Delete empties the cell.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<TPhoneGrid *>(parent())->TakeDeleteKey(*static_cast<QKeyEvent *>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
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

void TPhoneGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !Editing()) {
        EmptyCells(event->modifiers() & Qt::ControlModifier ? CellsOfSelectedRows()
                                                            : selectionModel()->selectedIndexes());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TPhoneGrid::TakeDeleteKey(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Delete)
        return false;
    const bool rows = key.modifiers() & Qt::ControlModifier;
    const QModelIndexList cells = rows ? CellsOfSelectedRows() : selectionModel()->selectedIndexes();
    if (!rows && cells.size() < 2)
        return false;
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    EmptyCells(cells);
    return true;
}

void TPhoneGrid::CommitEdit()
{
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

QModelIndexList TPhoneGrid::CellsOfSelectedRows() const
{
    QModelIndexList cells;
    for (const QModelIndex &selected : selectionModel()->selectedIndexes()) {
        for (int column = 0; column < model()->columnCount(); ++column)
            cells.append(selected.siblingAtColumn(column));
    }
    return cells;
}

void TPhoneGrid::EmptyCells(const QModelIndexList &cells)
{
    for (const QModelIndex &cell : cells) {
        if (!cell.data(Qt::EditRole).toString().isEmpty())
            model()->setData(cell, QString());
    }
}

void TPhoneGrid::FitRowHeightToFont()
{
    // Rows as tight as the font allows, never below the classic 15 pixels.
    verticalHeader()->setDefaultSectionSize(std::max(15, fontMetrics().height() + 4));
}
