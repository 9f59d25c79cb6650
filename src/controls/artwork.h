#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures, compiled in as resources.

// Background of the dialogs' button bar: a JPEG of 814 x 47 pixels.
QString DialogBarPicturePath();
// The company logo of the about box: 66 x 66 pixels.
QString LogoPicturePath();
// The logo for a screen's device pixel ratio: above 1, the version drawn at
// twice the size.
QPixmap LogoPicture(qreal devicePixelRatio);
// Background of the dialogs' button bar under a dark theme.
QString DarkDialogBarPicturePath();
// The program's icon in every size a desktop asks for.
QIcon ProgramIcon();
// The icon of the program's windows, in one size: the window system
// receives every size of it, decoded, when a window opens, and scales the
// one it gets; launchers and task switchers take theirs from the installed
// icon theme.
inline constexpr int WindowIconSize = 64;
QIcon WindowIcon();

enum class TButtonGlyph
{
    Ok,
    Cancel,
    PreviousDay,
    NextDay,
    PreviousMonth,
    NextMonth,
    PreviousYear,
    NextYear,
    Search,
    SearchForward,
    SearchBackward,
    Parameters,
    Report,
    Export,
    Menu
};

// A 16 x 16 button picture (with its double-size version for HiDPI). The
// one-colour glyphs (navigation, search, menu) take the text colour of a
// dark theme.
QIcon ButtonIcon(TButtonGlyph glyph);
