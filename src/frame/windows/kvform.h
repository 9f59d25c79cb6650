#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Base of the program's own windows. Every subclass declares Q_OBJECT: its
// class name names the window's settings section.
class TkvForm : public QWidget
{
    Q_OBJECT

public:
    explicit TkvForm(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Run by the language manager after it has applied a translation to this
    // form; the argument is the form.
    std::function<void(TkvForm *sender)> OnLanguageApplied;
    // When not empty, names the form's settings section instead of its
    // class name.
    QString SettingsName;
};
