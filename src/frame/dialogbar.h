#pragma once

class QPushButton;
class QWidget;

// The decorated button bar "pnXP" at the bottom of the dialogs: 40 pixels
// high, no bevel, its background picture squeezed into the bar.
QWidget *CreateDialogBar(QWidget *parent);

enum class TBarButton
{
    Ok,
    Cancel
};

// The 75 x 25 OK or Cancel button of the bar ("BtOK", "BtCancel").
QPushButton *CreateBarButton(QWidget *bar, TBarButton kind);
