#include "app/appstrings.h"

#include "frame/language/stringlist.h"

int StrHtml = -1;
int StrCsv = -1;
int StrName = -1;
int StrPhone = -1;
int StrMore = -1;
int StrParameters = -1;
int StrNothingFound = -1;
int StrDaysFound = -1;
int StrSearching = -1;
int StrSearchStopped = -1;
int StrFieldCaption = -1;

void RegisterAppStrings(TkvStringList &strings)
{
    StrHtml = strings.Add(QStringLiteral("html"));
    StrCsv = strings.Add(QStringLiteral("csv"));
    StrName = strings.Add(QStringLiteral("Name"));
    StrPhone = strings.Add(QStringLiteral("Phone"));
    StrMore = strings.Add(QStringLiteral("..."));
    StrParameters = strings.Add(QStringLiteral("Parameters"));
    StrNothingFound = strings.Add(QStringLiteral("Nothing found"));
    StrDaysFound = strings.Add(QStringLiteral("Days found: %1"));
    StrSearching = strings.Add(QStringLiteral("Searching... (Escape stops)"));
    StrSearchStopped = strings.Add(QStringLiteral("Stopped."));
    StrFieldCaption = strings.Add(QStringLiteral("Field &%1"));
}
