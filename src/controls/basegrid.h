#pragma once

#include <QFlags>
#include <QList>
#include <QWidget>

// A custom-painted grid of cells without scroll bars: fixed header rows and
// columns, one current cell that the keyboard and the mouse move, and a
// per-cell paint callback. Every cell is always visible; cells that do not
// fit the widget are cut off.
//
// Moving the current cell asks SelectCell first; Click follows a mouse
// release that ends a selection and every keyboard move.
class TkvBaseGrid : public QWidget
{
    Q_OBJECT

public:
    enum TGridDrawStateFlag
    {
        gdSelected = 0x1,
        gdFixed = 0x2,
    };
    Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)

    explicit TkvBaseGrid(QWidget *parent = nullptr);

    int ColCount() const { return int(m_colWidths.size()); }
    void SetColCount(int count);
    int RowCount() const { return int(m_rowHeights.size()); }
    void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);

    // Setting a default size gives every column (or row) that size.
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const { return m_colWidths.value(col); }
    void SetColWidth(int col, int width);
    int RowHeight(int row) const { return m_rowHeights.value(row); }
    void SetRowHeight(int row, int height);
    // Width of the lines between cells; 0 draws none.
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width);

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Moves the current cell to a non-fixed cell when SelectCell allows it;
    // returns whether it moved.
    bool MoveCurrent(int col, int row);

    // The cell's rectangle in widget coordinates, without its grid lines.
    QRect CellRect(int col, int row) const;
    // The cell under a point; false outside every cell.
    bool MouseToCell(const QPoint &pos, int &col, int &row) const;
    // Screen readers see the non-fixed cells as the grid's children, row by
    // row: the index of a cell among them, -1 for a fixed cell.
    int AccessibleChildIndex(int col, int row) const;

    QSize sizeHint() const override;

signals:
    void OnClick();
    void OnDblClick();

protected:
    // Asked before the current cell moves; false keeps it where it is.
    virtual bool SelectCell(int col, int row);
    virtual void Click();
    // Paints a cell after the grid has filled it with its background and set
    // the pen to its text colour.
    virtual void DrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state);
    // Tells a screen reader that the current cell holds the focus, so that
    // it reads that cell; nothing while the grid has no focus.
    void AnnounceCurrentCell();

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int ColLeft(int col) const;
    int RowTop(int row) const;
    bool IsFixedCell(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }
    void MoveToMouseCell(const QPoint &pos);
    void PaintCell(QPainter &painter, int col, int row);

    QList<int> m_colWidths;
    QList<int> m_rowHeights;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    int m_col = 1;
    int m_row = 1;
    bool m_selecting = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TkvBaseGrid::TGridDrawState)

// The one-pixel raised edge of the desktop's 3-D look: light on the top and
// left, shadow on the bottom and right.
void DrawRaisedEdge(QPainter &painter, const QRect &rect, const QPalette &palette);
