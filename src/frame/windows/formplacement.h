#pragma once

#include <QString>

class QWidget;

// Window placement kept in the settings of GlobalContexte (nothing happens
// while there is none). Windows call RestoreFormPlacement when they are
// created, before they are shown, and SaveFormPlacement when they close,
// with an empty section.

// The settings section of a window: a non-empty section is kept; else the
// TkvForm's SettingsName, else the class name of the widget's QMetaObject,
// with "Settings/" before it unless the context is in ini mode.
QString GetFormSection(const QWidget *form, const QString &section = {});

// A window can be sized by the user unless its minimum and maximum sizes
// are equal or its layout fixes its size.
bool IsFormSizeable(const QWidget *form);

// Whether a size of the window is stored: a window without one is at its
// first start.
bool HasStoredSize(const QWidget *form, const QString &section = {});

// Reads Left and Top, and Height and Width only for a sizeable window; a
// value that is not stored keeps the window's current one. Does nothing for
// an absent, minimised, maximised or full-screen window.
void RestoreFormPlacement(QWidget *form, const QString &section = {});

// Writes Left, Top, Height and Width, for fixed windows too. Does nothing
// for an absent, minimised, maximised or full-screen window, so that the
// placement stored at an earlier close stays.
void SaveFormPlacement(const QWidget *form, const QString &section = {});
