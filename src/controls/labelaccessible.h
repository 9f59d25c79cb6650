#pragma once

#include <QString>

// Makes the labels and links known to screen readers: a label reads as its
// caption (without the "&" of its accelerator), a link reads as a link that
// can be pressed. Safe to call more than once.
void InstallLabelAccessibility();

// A caption as it is read aloud: "&&" stands for "&", a single "&" marks
// the accelerator and is dropped.
QString SpokenCaption(const QString &caption);
