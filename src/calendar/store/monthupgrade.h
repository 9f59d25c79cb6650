#pragma once

#include "calendar/store/initext.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QStringView>

#include <optional>

// Month files from before versions name their day sections by the short
// date of the user's locale and hold Windows-1252 text; version "1" files
// have "yyyy-mm-dd" sections but still Windows-1252 text. Both are brought
// to version "2": "yyyy-mm-dd" sections, UTF-8 text, "Version" = "2" in
// "Infos". A line that is valid UTF-8 already is taken as UTF-8.

// A date written in the locale's short format: three numbers in the
// format's day, month and year order, any separators between them; a year
// of one or two digits falls within fifty years of today.
std::optional<QDate> ParseShortDate(QStringView text, const QLocale &locale);

// Where a month file names its layout.
inline constexpr QByteArrayView InfosSection = "Infos";
inline constexpr QByteArrayView VersionKey = "Version";

// Whether a month file whose "Version" in "Infos" reads so is of an earlier
// layout.
bool IsEarlierMonthVersion(QByteArrayView version);

// The text of a month file in the current layout. upgraded tells whether it
// differs from what the file holds, so that the file must be written.
TIniText UpgradeMonthText(QByteArrayView fileText, const QLocale &locale, bool &upgraded);
