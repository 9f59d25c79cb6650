#pragma once

#include <QString>

// Writes the English master list ("CaptionList.txt" of the languages
// folder) from the program itself: every window is opened, in English, and
// its captions, hints and the numbered strings are exported. The frame's
// globals must exist; the main window reads the settings and opens the
// storage folder of GlobalContexte.
void ExportMasterList(const QString &fileName);
