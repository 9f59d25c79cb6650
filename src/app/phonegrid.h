#pragma once

#include <QTableView>

class TPhoneListModel;

// The grid of the phone list: a heading row, three columns the user sizes
// by dragging their borders, and an editor on the current cell. The name
// and phone editors refuse "|", which separates the fields in the file.
// Delete empties the selected cells, Ctrl+Delete the selected rows (an
// emptied row leaves the file at the next save).
class TPhoneGrid final : public QTableView
{
    Q_OBJECT

public:
    static constexpr int MinimumColumnWidth = 30;

    explicit TPhoneGrid(QWidget *parent = nullptr);

    // The widths, each at least MinimumColumnWidth.
    void SetColumnWidths(int width0, int width1, int width2);
    // Without widths of the user's: once the grid has its size, the columns
    // share its width, each at least as wide as its heading needs.
    void ShareWidthOnceSized();
    // Whether a cell's editor is open: what it holds is not in the list yet.
    bool Editing() const { return state() == EditingState; }
    // Hands what the open editor holds to the list; the editor stays open.
    void CommitEdit();
    // Ctrl+Delete, and Delete over more than one cell, empty the selection
    // (an open editor then closes without handing in its text); a lone
    // Delete stays the editor's, whose text is selected when it opens.
    // Whether the key was taken.
    bool TakeDeleteKey(const QKeyEvent &key);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitRowHeightToFont();
    void EmptyCells(const QModelIndexList &cells);
    QModelIndexList CellsOfSelectedRows() const;
    void ShareWidth();

    bool m_shareWidth = false;
};
