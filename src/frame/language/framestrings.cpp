#include "frame/language/framestrings.h"

#include "frame/language/stringlist.h"

int StrLanguageToAdd = -1;
int StrNamePrompt = -1;
int StrAbout = -1;
int StrEditAboutFile = -1;
int StrOK = -1;
int StrCancel = -1;
int StrAdd = -1;
int StrDelete = -1;
int StrReplace = -1;

void RegisterFrameStrings(TkvStringList &strings)
{
    StrLanguageToAdd = strings.Add(QStringLiteral("Language to add"));
    StrNamePrompt = strings.Add(QStringLiteral("Name :"));
    StrAbout = strings.Add(QStringLiteral("About"));
    StrEditAboutFile = strings.Add(QStringLiteral("Edit about file"));
    StrOK = strings.Add(QStringLiteral("OK"));
    StrCancel = strings.Add(QStringLiteral("Cancel"));
    StrAdd = strings.Add(QStringLiteral("Add"));
    StrDelete = strings.Add(QStringLiteral("Delete"));
    StrReplace = strings.Add(QStringLiteral("Replace"));
}
