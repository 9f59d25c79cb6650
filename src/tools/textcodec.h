#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text conversions for the data and language files. Files written by the
// Windows version of the program carry Windows-1252 text; anything that is
// not valid in the expected encoding is read as Windows-1252 so that no
// byte of the user's text turns into nothing.

QString DecodeWindows1252(QByteArrayView bytes);
// Characters without a Windows-1252 code become "?".
QByteArray EncodeWindows1252(QStringView text);

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF. Kept
// beside Qt's QByteArrayView::isValidUtf8 because it is several times
// faster on notes with accented letters (bench_search, BM_Utf8Check).
bool IsValidUtf8(QByteArrayView bytes);
// UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
QString DecodeUtf8Or1252(QByteArrayView bytes);

// UTF-8 when the bytes are valid UTF-8; otherwise the system's 8-bit code
// page where it has one (the ANSI code page of Windows), else Windows-1252.
QString DecodeLocalText(QByteArrayView bytes);
// Always UTF-8, on every system, so that a file shared between computers
// loses no letter outside one code page.
QByteArray EncodeLocalText(QStringView text);
