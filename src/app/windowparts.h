#pragma once

#include "controls/artwork.h"

#include <QSize>
#include <QString>

class QToolButton;
class QVBoxLayout;
class QWidget;

// The pieces the main window and the objects it hands its jobs to build
// their controls from.

template <typename T> T *Named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

QWidget *Panel(QWidget *parent, const char *name);
// A layout without margins or spacing, its widgets one under the other.
QVBoxLayout *StackedLayout(QWidget *panel);
// A flat button that shows a glyph, its hint as its tooltip; reached with
// Tab, a click leaves the focus where it was (on the grid).
QToolButton *PictureButton(QWidget *parent, const char *name, TButtonGlyph glyph, const QString &hint, QSize size);
