#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a file or an address to the desktop, which opens it with the
// user's chosen program. Nothing here runs a command line: the text only
// ever becomes a URL, so it cannot change which program is started.

// The URL the desktop receives for an address: a text with a scheme
// ("mailto:", "https:", "file:") is taken as that URL, anything else as a
// path on this machine (relative paths are taken from the working folder).
QUrl DesktopUrlOf(const QString &address);

// Opens the address; returns whether the desktop accepted it.
bool OpenInDesktop(const QString &address);
// The same for a URL built already.
bool OpenUrlInDesktop(const QUrl &url);

// Replaces the desktop for the tests, so that nothing is really opened; an
// empty function gives the desktop back.
using TDesktopOpener = std::function<bool(const QUrl &url)>;
void SetDesktopOpener(TDesktopOpener opener);
