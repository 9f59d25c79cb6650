#pragma once

#include "tools/color.h"

#include <QColor>
#include <QPalette>

// System colours come from the palette: 15 is its button face, 16 its dark
// shade; any other system colour falls back to the window colour.
QColor ToQColor(TColor color, const QPalette &palette);
TColor FromQColor(const QColor &color);

// The contrast ratio of two colours from their relative luminance: 1 for
// the same lightness up to 21 for black on white.
double ContrastRatio(const QColor &first, const QColor &second);

// The colour to draw text in on a background: the preferred colour when it
// reads well there (a contrast of 4.5:1 or more), else black on a light
// background and white on a dark one.
QColor ReadableTextColor(const QColor &background, const QColor &preferred);

// Whether a palette is a dark theme: its window background is darker than
// its text.
bool IsDarkPalette(const QPalette &palette);

// The colour, moved step by step towards the fallback (the palette's text
// colour) until it stands out from the background by the given ratio: a
// theme's link colour that would not be legible there.
QColor Legible(const QColor &colour, const QColor &background, const QColor &fallback, double ratio = 4.5);
