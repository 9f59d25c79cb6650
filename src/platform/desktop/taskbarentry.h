#pragma once

class QWidget;

// Whether a top-level window has a button in the desktop's taskbar. On X11
// the window manager is asked through the skip-taskbar state, which it
// drops when the window is hidden: call this again after every show.
// Where the windowing system offers no such request (Wayland, offscreen),
// nothing happens and the window keeps its entry while it is shown.
void SetTaskbarEntryShown(QWidget *window, bool shown);

// Whether the window manager was asked to leave the window out of the
// taskbar; false where no such request exists.
bool IsTaskbarEntrySkipped(const QWidget *window);
