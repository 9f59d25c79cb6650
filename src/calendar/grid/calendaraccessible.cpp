#include "calendar/grid/calendaraccessible.h"

#include "calendar/grid/kvcalendar.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLocale>
#include <QPointer>

namespace {

constexpr int DayColumns = 7;
constexpr int WeekRows = 6;

// What a day cell says: "Thursday, 24 December 2026, Noël, Holiday,
// Field 1: <notes>" (the date in the locale's long form, the holiday name,
// the names of its marks, then its notes on one line).
QString DaySpeech(const TkvCalendar &grid, int col, int row)
{
    TDateTime date = 0;
    if (!grid.CellDate(col, row, date))
        return {};
    QStringList parts{QLocale::system().toString(ToQDate(date), QLocale::LongFormat)};
    const QString holiday = grid.CellText(col, row).section(QStringLiteral(" - "), 1);
    if (!holiday.isEmpty())
        parts.append(holiday);
    const bool marks[3] = {grid.CellHoliday(col, row), grid.CellField(col, row, 1), grid.CellField(col, row, 2)};
    for (int i = 0; i < 3; ++i) {
        if (marks[i])
            parts.append(grid.MarkCaptions[i]);
    }
    QString speech = parts.join(QStringLiteral(", "));
    QString notes = grid.CellNotes(col, row).simplified();
    if (!notes.isEmpty())
        speech += QStringLiteral(": ") + notes;
    return speech;
}

// One cell of the grid: a day cell, a weekday header or a week number.
class TCalendarCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TCalendarCellAccessible(TkvCalendar *grid, int col, int row)
        : m_grid(grid)
        , m_col(col)
        , m_row(row)
    {}

    bool isValid() const override { return !m_grid.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return {};
        if (m_row == 0)
            return m_grid->CellText(m_col, 0).section(u'|', 0, 0);
        if (m_col == 0)
            return m_grid->CellText(0, m_row);
        return DaySpeech(*m_grid, m_col, m_row);
    }

    QRect rect() const override
    {
        const QRect cell = m_grid->CellRectOf(m_col, m_row);
        return {m_grid->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override
    {
        if (m_row == 0)
            return QAccessible::ColumnHeader;
        if (m_col == 0)
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (m_row == 0 || m_col == 0)
            return state;
        // The cells before and after the month take neither the focus nor
        // a selection.
        if (!m_grid->IsDayCell(m_col, m_row)) {
            state.disabled = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        const bool current = isSelected();
        state.selected = current;
        state.focused = current && m_grid->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return m_grid->Col() == m_col && m_grid->Row() == m_row; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_col - 1; }
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<TkvCalendar> m_grid;
    int m_col;
    int m_row;
};

// The grid as a table of the month's six week rows of seven days.
class TCalendarAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TCalendarAccessible(TkvCalendar *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {}

    ~TCalendarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Any cell of the grid, headers included, by its column and row.
    QAccessibleInterface *Cell(int col, int row) const
    {
        if (col < 0 || col > DayColumns || row < 0 || row > WeekRows || (col == 0 && row == 0))
            return nullptr;
        const int key = row * (DayColumns + 1) + col;
        if (const auto known = m_cells.constFind(key); known != m_cells.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto *cell = new TCalendarCellAccessible(Grid(), col, row);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QDate shown = ToQDate(Grid()->CurrentDate());
            return QLocale::system().toString(shown, QStringLiteral("MMMM yyyy"));
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return DayColumns * WeekRows; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return Cell(index % DayColumns + 1, index / DayColumns + 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
            cell && child->role() == QAccessible::Cell)
            return cell->rowIndex() * DayColumns + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        int col = 0;
        int row = 0;
        if (!Grid()->MouseToCell(Grid()->mapFromGlobal(QPoint(x, y)), col, row))
            return nullptr;
        return Cell(col, row);
    }
    QAccessibleInterface *focusChild() const override
    {
        return Grid()->hasFocus() ? Cell(Grid()->Col(), Grid()->Row()) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= WeekRows || column < 0 || column >= DayColumns)
            return nullptr;
        return Cell(column + 1, row + 1);
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override { return {Cell(Grid()->Col(), Grid()->Row())}; }
    QString columnDescription(int column) const override { return Grid()->CellText(column + 1, 0).section(u'|', 0, 0); }
    QString rowDescription(int row) const override { return Grid()->CellText(0, row + 1); }
    int columnCount() const override { return DayColumns; }
    int rowCount() const override { return WeekRows; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Only the current day is ever selected, and by moving it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    TkvCalendar *Grid() const { return static_cast<TkvCalendar *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_cells;
};

TCalendarAccessible *TableOf(TkvCalendar *grid)
{
    return static_cast<TCalendarAccessible *>(QAccessible::queryAccessibleInterface(grid));
}

QList<QAccessibleInterface *> TCalendarCellAccessible::columnHeaderCells() const
{
    if (m_row == 0)
        return {};
    return {TableOf(m_grid)->Cell(m_col, 0)};
}

QList<QAccessibleInterface *> TCalendarCellAccessible::rowHeaderCells() const
{
    if (m_col == 0)
        return {};
    return {TableOf(m_grid)->Cell(0, m_row)};
}

QAccessibleInterface *CalendarAccessibleFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<TkvCalendar *>(object))
        return new TCalendarAccessible(grid);
    return nullptr;
}

} // namespace

void InstallCalendarAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(CalendarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
