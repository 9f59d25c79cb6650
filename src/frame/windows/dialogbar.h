#pragma once

class QPushButton;
class QWidget;

// The decorated button bar "pnXP" at the bottom of the dialogs: 40 pixels
// high, no bevel, its background picture squeezed into the bar, with the
// 75 x 25 buttons "BtOK" and "BtCancel".
struct TDialogBar
{
    QWidget *Bar = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr; // null without Cancel
};

// OK and Cancel in the desktop's order of dialog buttons, or OK alone.
TDialogBar CreateDialogBar(QWidget *parent, bool withCancel);
