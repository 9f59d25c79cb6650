#pragma once

#include <QString>
#include <QWidget>

#include <array>

class TPhoneGrid;
class TPhoneListModel;

// The tab page of the phone list. Its grid is built the first time the page
// shows, so that a start on another page pays nothing for it; until then the
// page keeps what the window gives the grid (column widths, a file that
// could not be read, its name for screen readers) and hands it over then.
class TPhonePage final : public QWidget
{
    Q_OBJECT

public:
    TPhonePage(TPhoneListModel *list, QWidget *parent);

    // The grid, built now when the page has not shown yet.
    TPhoneGrid *Grid();
    // Null until the page first shows.
    TPhoneGrid *GridIfBuilt() const { return m_grid; }

    // Each at least the grid's minimum.
    void SetColumnWidths(const std::array<int, 3> &widths);
    // Those of the grid; none (0) before they are set.
    std::array<int, 3> ColumnWidths() const;
    // Without widths of the user's: the columns share the grid's width once
    // it has one.
    void ShareWidthOnceSized();
    // Whether a cell's editor is open: what it holds is not in the list yet.
    bool Editing() const;
    // Hands what the open cell editor holds to the list.
    void CommitEdit();
    // Why the phone file could not be read, shown on the grid, which then
    // takes no typing; empty when it was read.
    void SetUnreadable(const QString &reason);
    QString Unreadable() const { return m_unreadable; }
    void SetGridAccessibleName(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowUnreadable();

    TPhoneListModel *m_list;
    TPhoneGrid *m_grid = nullptr;
    std::array<int, 3> m_columnWidths{};
    bool m_shareWidth = false;
    QString m_unreadable;
    QString m_accessibleName;
};
