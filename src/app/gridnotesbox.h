#pragma once

#include <QPlainTextEdit>

// The notes box laid over the grid's current cell. It belongs to that cell
// only: Escape closes it, and so does any change of the grid's size or a
// turn of the mouse wheel over it, so that it never stays over another
// day's cell. Closing keeps the text, which was handed on as it was typed,
// and gives the keyboard back to the grid.
class TGridNotesBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    TGridNotesBox(QWidget *parent, QWidget *grid);

    // Covers the cell, with four pixels to spare on each side, shows the
    // box and gives it the keyboard.
    void OpenOver(const QRect &cellInGrid, QSize cellSize);
    void Close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_grid;
};
