#pragma once

#include "controls/colors.h"

#include <QWidget>

class QAbstractButton;

// A rectangle filled with a colour and outlined in the text colour, as the
// parameters dialog shows the colours it edits. Releasing the left mouse
// button on it, or Space or Enter while it has the focus, counts as a
// click.
class TColorShape final : public QWidget
{
    Q_OBJECT

public:
    explicit TColorShape(QWidget *parent = nullptr);

    TColor Brush() const { return m_brush; }
    void SetBrush(TColor color);

    // A shape that shows the colour of a button beside it is a picture for
    // screen readers, so that the button is read once; a shape alone is
    // read as the button it acts as.
    void ShowColorOf(QAbstractButton *button);
    bool ActsAsButton() const { return m_actsAsButton; }

signals:
    void LeftButtonReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TColor m_brush = ColorRed;
    bool m_actsAsButton = true;
};
