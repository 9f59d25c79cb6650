#include "frame/kvform.h"

TkvForm::TkvForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{}
