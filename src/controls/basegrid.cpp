#include "controls/basegrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The frame of the current cell while the grid has the keyboard focus.
void DrawFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    // Two rings, dark in light, so that the frame shows on any colour the
    // user gave the day's strip.
    if (rect.width() < 6 || rect.height() < 6)
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.color(QPalette::Text), 1));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(palette.color(QPalette::Base), 1));
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
    painter.restore();
}

} // namespace

TkvBaseGrid::TkvBaseGrid(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetColCount(5);
    SetRowCount(5);
}

void TkvBaseGrid::SetColCount(int count)
{
    m_colWidths.resize(std::max(count, 1), m_defaultColWidth);
    m_col = std::clamp(m_col, std::min(m_fixedCols, ColCount() - 1), ColCount() - 1);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetRowCount(int count)
{
    m_rowHeights.resize(std::max(count, 1), m_defaultRowHeight);
    m_row = std::clamp(m_row, std::min(m_fixedRows, RowCount() - 1), RowCount() - 1);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetFixedCols(int count)
{
    m_fixedCols = std::clamp(count, 0, ColCount() - 1);
    m_col = std::max(m_col, m_fixedCols);
    update();
}

void TkvBaseGrid::SetFixedRows(int count)
{
    m_fixedRows = std::clamp(count, 0, RowCount() - 1);
    m_row = std::max(m_row, m_fixedRows);
    update();
}

void TkvBaseGrid::SetDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), m_defaultRowHeight);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    m_colWidths[col] = std::max(width, 0);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= RowCount())
        return;
    m_rowHeights[row] = std::max(height, 0);
    updateGeometry();
    update();
}

void TkvBaseGrid::SetGridLineWidth(int width)
{
    m_gridLineWidth = std::max(width, 0);
    updateGeometry();
    update();
}

bool TkvBaseGrid::MoveCurrent(int col, int row)
{
    if (col < m_fixedCols || col >= ColCount() || row < m_fixedRows || row >= RowCount())
        return false;
    if (!SelectCell(col, row))
        return false;
    if (col != m_col || row != m_row) {
        update(CellRect(m_col, m_row));
        m_col = col;
        m_row = row;
        update(CellRect(m_col, m_row));
    }
    return true;
}

int TkvBaseGrid::ColLeft(int col) const
{
    int left = 0;
    for (int i = 0; i < col; ++i)
        left += m_colWidths[i] + m_gridLineWidth;
    return left;
}

int TkvBaseGrid::RowTop(int row) const
{
    int top = 0;
    for (int i = 0; i < row; ++i)
        top += m_rowHeights[i] + m_gridLineWidth;
    return top;
}

QRect TkvBaseGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return {};
    return {ColLeft(col), RowTop(row), m_colWidths[col], m_rowHeights[row]};
}

bool TkvBaseGrid::MouseToCell(const QPoint &pos, int &col, int &row) const
{
    const auto find = [this](int coordinate, const QList<int> &sizes) {
        int start = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            if (coordinate >= start && coordinate < start + sizes[i])
                return i;
            start += sizes[i] + m_gridLineWidth;
        }
        return -1;
    };
    const int foundCol = find(pos.x(), m_colWidths);
    const int foundRow = find(pos.y(), m_rowHeights);
    if (foundCol < 0 || foundRow < 0)
        return false;
    col = foundCol;
    row = foundRow;
    return true;
}

int TkvBaseGrid::AccessibleChildIndex(int col, int row) const
{
    if (IsFixedCell(col, row) || col >= ColCount() || row >= RowCount())
        return -1;
    return (row - m_fixedRows) * (ColCount() - m_fixedCols) + (col - m_fixedCols);
}

void TkvBaseGrid::AnnounceCurrentCell()
{
    if (!hasFocus())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(AccessibleChildIndex(m_col, m_row));
    QAccessible::updateAccessibility(&event);
}

QSize TkvBaseGrid::sizeHint() const
{
    return {ColLeft(ColCount()), RowTop(RowCount())};
}

bool TkvBaseGrid::SelectCell(int col, int row)
{
    Q_UNUSED(col);
    Q_UNUSED(row);
    return true;
}

void TkvBaseGrid::Click()
{
    emit OnClick();
}

void TkvBaseGrid::DrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state)
{
    Q_UNUSED(painter);
    Q_UNUSED(col);
    Q_UNUSED(row);
    Q_UNUSED(rect);
    Q_UNUSED(state);
}

void TkvBaseGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (m_gridLineWidth > 0)
        painter.fillRect(QRect(QPoint(0, 0), sizeHint()), palette().color(QPalette::Mid));
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            if (event->region().intersects(CellRect(col, row)))
                PaintCell(painter, col, row);
        }
    }
}

void TkvBaseGrid::PaintCell(QPainter &painter, int col, int row)
{
    const QRect rect = CellRect(col, row);
    if (rect.isEmpty())
        return;
    TGridDrawState state;
    QPalette::ColorRole background = QPalette::Base;
    QPalette::ColorRole text = QPalette::Text;
    if (IsFixedCell(col, row)) {
        state |= gdFixed;
        background = QPalette::Button;
        text = QPalette::ButtonText;
    } else if (col == m_col && row == m_row) {
        state |= gdSelected;
        background = QPalette::Highlight;
        text = QPalette::HighlightedText;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, palette().color(background));
    painter.setPen(palette().color(text));
    painter.setBrush(palette().color(background));
    DrawCell(painter, col, row, rect, state);
    painter.restore();
    if (state & gdFixed)
        DrawRaisedEdge(painter, rect, palette());
    else if ((state & gdSelected) && hasFocus())
        DrawFocusFrame(painter, rect, palette());
}

void TkvBaseGrid::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    int col = m_col;
    int row = m_row;
    switch (event->key()) {
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Home:
        col = m_fixedCols;
        if (control)
            row = m_fixedRows;
        break;
    case Qt::Key_End:
        col = ColCount() - 1;
        if (control)
            row = RowCount() - 1;
        break;
    // Every row is always on screen, so a page is the whole grid.
    case Qt::Key_PageUp:
        row = m_fixedRows;
        break;
    case Qt::Key_PageDown:
        row = RowCount() - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    col = std::clamp(col, m_fixedCols, ColCount() - 1);
    row = std::clamp(row, m_fixedRows, RowCount() - 1);
    if ((col != m_col || row != m_row) && MoveCurrent(col, row))
        Click();
}

void TkvBaseGrid::MoveToMouseCell(const QPoint &pos)
{
    int col = 0;
    int row = 0;
    if (MouseToCell(pos, col, row) && !IsFixedCell(col, row))
        MoveCurrent(col, row);
}

void TkvBaseGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    int col = 0;
    int row = 0;
    if (MouseToCell(event->position().toPoint(), col, row) && !IsFixedCell(col, row)) {
        m_selecting = true;
        MoveCurrent(col, row);
    }
}

void TkvBaseGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting)
        MoveToMouseCell(event->position().toPoint());
}

void TkvBaseGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selecting)
        return;
    m_selecting = false;
    MoveToMouseCell(event->position().toPoint());
    // Also after a release outside the cells: the current cell has moved
    // with the pointer, and the click is what makes the owner follow it.
    Click();
}

void TkvBaseGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TkvBaseGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update(CellRect(m_col, m_row));
    // After the grid's own focus event, which Qt raises once this returns,
    // so that a screen reader ends on the day rather than on the grid.
    QMetaObject::invokeMethod(this, &TkvBaseGrid::AnnounceCurrentCell, Qt::QueuedConnection);
}

void TkvBaseGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(CellRect(m_col, m_row));
}

void DrawRaisedEdge(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), palette.color(QPalette::Light));
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), palette.color(QPalette::Light));
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), palette.color(QPalette::Dark));
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), palette.color(QPalette::Dark));
}
