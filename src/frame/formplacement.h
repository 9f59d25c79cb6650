#pragma once

#include <QString>

class QWidget;

// Window position and size in the settings store (section "Settings/" +
// class name unless given).
void RestoreFormPlacement(QWidget *form, const QString &section = {});
void SaveFormPlacement(QWidget *form, const QString &section = {});
