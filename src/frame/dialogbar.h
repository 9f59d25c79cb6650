#pragma once

class QPushButton;
class QWidget;

// The decorated button bar "pnXP" at the bottom of the dialogs, 40 pixels
// high, with its background picture.
QWidget *CreateDialogBar(QWidget *parent);

// A 75 x 25 button of the bar, named and captioned.
QPushButton *CreateBarButton(QWidget *bar, const char *name, const char *caption);
