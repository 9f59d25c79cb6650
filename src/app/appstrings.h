#pragma once

class TkvStringList;

// Numbers of the application's texts in the string table; -1 until
// registered.
extern int StrHtml;
extern int StrCsv;
extern int StrName;
extern int StrPhone;
extern int StrMore;
extern int StrParameters;
extern int StrNothingFound;
extern int StrDaysFound;
extern int StrSearching;
extern int StrSearchStopped;
// The name of a field mark the user has not named, as its check box shows
// it: %1 is its number, which is also its access letter.
extern int StrFieldCaption;

// Appends the application's eleven texts, in this order, after the frame's.
void RegisterAppStrings(TkvStringList &strings);
