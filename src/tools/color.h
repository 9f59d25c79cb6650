#pragma once

#include <QtGlobal>

// A colour as the settings keep it: 0x00BBGGRR for a plain colour (red in
// the lowest byte), 0xFF000000 + n for the desktop's system colour n.
using TColor = qint32;

inline constexpr TColor ColorRed = 0x000000FF;
inline constexpr TColor ColorYellow = 0x0000FFFF;
inline constexpr TColor ColorBlue = 0x00FF0000;
inline constexpr TColor SystemColorButtonFace = TColor(0xFF00000F);
inline constexpr TColor SystemColorButtonShadow = TColor(0xFF000010);
