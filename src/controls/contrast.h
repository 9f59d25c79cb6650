#pragma once

#include <QColor>
#include <QPalette>

// Contrast between two colours as the accessibility guidelines measure it:
// from 1 (the same luminance) to 21 (black on white). Text wants 4.5 at
// least, pictures and frames 3.
double ContrastRatio(const QColor &a, const QColor &b);

// Whether a palette is a dark theme: its window background is darker than
// its text.
bool IsDarkPalette(const QPalette &palette);

// The colour, moved step by step towards the fallback (the palette's text
// colour) until it stands out from the background by the given ratio: a
// theme's link colour that would not be legible there.
QColor Legible(const QColor &colour, const QColor &background, const QColor &fallback, double ratio = 4.5);
