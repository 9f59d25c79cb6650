#pragma once

#include <QKeyCombination>

#include <functional>

class QWidget;

// Where a key of the main window works: each works wherever the focused
// control does not need it itself.
enum class TKeyPlace
{
    Anywhere,
    // Not in a memo, whose Shift+arrows select text.
    OutsideMemos,
    // Not in a text box or the phone list, which page and go to their
    // start themselves.
    OutsideEditors,
    OnGrid,
    // In the key's Area or a control inside it.
    InArea,
};

// One row of the main window's key table.
struct TWindowKey
{
    QKeyCombination Key;
    TKeyPlace Place;
    std::function<void()> Run;
    // Held besides the key's own modifiers, Ctrl and Alt change nothing.
    bool OtherModifiersAllowed = false;
    // The button that does the same; a screen reader names the key in its
    // description.
    QWidget *Button = nullptr;
    // For InArea.
    QWidget *Area = nullptr;
};
