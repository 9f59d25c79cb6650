#pragma once

#include <QLocale>

// The texts of the command line's help and refusals in one language, in
// UTF-8. They are needed before the application object exists, when no
// language file may be read, so each shipped language has them here.
struct TCommandLineTexts
{
    QLocale::Language Language;
    const char *Usage;        // %1: the program
    const char *OptionsTitle; // above the options
    const char *Summary;      // the desktop's one line; none for English
    const char *Description;  // lines of at most 78 characters
    const char *Help;
    const char *Version;
    const char *FolderName; // the value of --storage
    const char *Storage;
    const char *Date;
    const char *UnknownOption;      // %1: the option
    const char *UnexpectedArgument; // %1: the argument
    const char *EmptyStorage;
    const char *NotADay;     // %1: the text given
    const char *Undecodable; // %1: the argument, as far as it could be decoded
};

// The texts in that language, in English where it has none.
const TCommandLineTexts &CommandLineTexts(QLocale::Language language);
