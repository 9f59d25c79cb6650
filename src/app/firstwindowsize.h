#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QSize>

// The main window's size at a first start, when no placement is stored:
// columns wide enough for the built-in holiday names ("14 - Fête
// nationale") in the grid's font, beside a right panel of the given
// width, at least the design size, and in any case inside the screen's
// free area with room left for the window's frame.
QSize FirstWindowSize(const QFontMetrics &gridFont, int rightPanelWidth, QSize designSize, const QRect &freeArea);
