#pragma once

#include "calendar/month/calendarsettings.h"

#include <QString>

class TkvContexte;

// The main window's settings in the section "Initial", each under its key:
// what the window reads when it is created and writes when it closes.
struct TMainSettings
{
    bool TrayIcon = true;
    int Splitter = 0;
    int SplitterNotes = 0;
    bool ReportVisible = false;
    bool SearchVisible = false;
    bool IgnoreAccents = false;
    // Under the keys JoursFeriesDefaut, JoursFerieFile, Annual, C1, C2, CH,
    // CF1, CF2, ColorChange and StartOfWeek.
    TCalendarSettings Calendar;
    QString Field1;
    QString Field2;
    QString Doc1;
    QString Doc2;
    int ColPhone0 = 0;
    int ColPhone1 = 0;
    int ColPhone2 = 0;
    // Empty and 0 until the user picks a font: the window then shows the
    // desktop's, and follows it when it changes.
    QString FontName;
    int FontSize = 0;

    bool HasUserFont() const { return !FontName.isEmpty() || FontSize > 0; }

    // Every value the store lacks, or holds in a form that does not read,
    // keeps the one of defaults.
    static TMainSettings Read(const TkvContexte &contexte, const TMainSettings &defaults);
    // Writes every value, in the order of the keys (mainsettings.cpp).
    void Write(TkvContexte &contexte) const;
    // Whether the store holds any of these settings: a window closed
    // before, so that no first-start choice applies any more.
    static bool Stored(const TkvContexte &contexte);
};
