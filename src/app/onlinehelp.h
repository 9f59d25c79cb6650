#pragma once

#include <QString>

// The index page of the user guide in a language, in the folder of the
// guides (one subfolder per language code: "en", "fr" ...): the guide whose
// language the name names, by its own name, its English name or its code
// ("Français", "French" and "fr" all name "fr"); else the English guide;
// empty when that is missing too. The empty name is English.
QString HelpIndexPage(const QString &helpFolder, const QString &languageName);

// The address "Online Help" opens: the local file address of the guide's
// index page in the current language, from the program's own guides.
// Empty when the program has no guide, which hides the item.
QString OnlineHelpAddress();
