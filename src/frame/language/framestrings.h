#pragma once

class TkvStringList;

// Numbers of the frame's texts in the string table; -1 until registered.
extern int StrLanguageToAdd;
extern int StrNamePrompt;
extern int StrAbout;
extern int StrEditAboutFile;
extern int StrOK;
extern int StrCancel;
extern int StrAdd;
extern int StrDelete;
extern int StrReplace;

// Appends the frame's nine texts. They must come first and stay in this
// order, even those nothing reads: their numbers fix the numbers of every
// later text in existing language files.
void RegisterFrameStrings(TkvStringList &strings);
