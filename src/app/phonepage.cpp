#include "app/phonepage.h"

#include "app/phonegrid.h"
#include "app/phonelistmodel.h"

#include <QVBoxLayout>

#include <algorithm>

TPhonePage::TPhonePage(TPhoneListModel *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("tsTel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TPhoneGrid *TPhonePage::Grid()
{
    if (m_grid)
        return m_grid;
    m_grid = new TPhoneGrid(this);
    m_grid->setObjectName(QStringLiteral("dgPhone"));
    m_grid->setModel(m_list);
    m_grid->SetColumnWidths(m_columnWidths[0], m_columnWidths[1], m_columnWidths[2]);
    if (m_shareWidth)
        m_grid->ShareWidthOnceSized();
    m_grid->setAccessibleName(m_accessibleName);
    ShowUnreadable();
    layout()->addWidget(m_grid);
    // Built while the page shows: the grid takes the page's size at once,
    // so that its first size is the one its columns may share, and shows
    // with it.
    m_grid->setGeometry(contentsRect());
    m_grid->show();
    return m_grid;
}

void TPhonePage::showEvent(QShowEvent *event)
{
    Grid();
    QWidget::showEvent(event);
}

void TPhonePage::SetColumnWidths(const std::array<int, 3> &widths)
{
    for (std::size_t column = 0; column < widths.size(); ++column)
        m_columnWidths[column] = std::max(widths[column], TPhoneGrid::MinimumColumnWidth);
    if (m_grid)
        m_grid->SetColumnWidths(m_columnWidths[0], m_columnWidths[1], m_columnWidths[2]);
}

std::array<int, 3> TPhonePage::ColumnWidths() const
{
    if (!m_grid)
        return m_columnWidths;
    return {m_grid->columnWidth(0), m_grid->columnWidth(1), m_grid->columnWidth(2)};
}

void TPhonePage::ShareWidthOnceSized()
{
    if (m_grid)
        m_grid->ShareWidthOnceSized();
    else
        m_shareWidth = true;
}

bool TPhonePage::Editing() const
{
    return m_grid && m_grid->Editing();
}

void TPhonePage::CommitEdit()
{
    if (m_grid)
        m_grid->CommitEdit();
}

void TPhonePage::SetUnreadable(const QString &reason)
{
    m_unreadable = reason;
    ShowUnreadable();
}

void TPhonePage::ShowUnreadable()
{
    if (!m_grid)
        return;
    m_grid->setEnabled(m_unreadable.isEmpty());
    m_grid->setToolTip(m_unreadable);
}

void TPhonePage::SetGridAccessibleName(const QString &name)
{
    m_accessibleName = name;
    if (m_grid)
        m_grid->setAccessibleName(name);
}
