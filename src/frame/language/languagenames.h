#pragma once

#include <QLocale>
#include <QString>

// The language a language folder stands for. Folders are named by their
// users, so a French one may be "Français" (its own name), "French" (its
// English name) or "fr" (its code); letter case does not count. C when the
// name names no language.
QLocale::Language LanguageOfName(const QString &name);
