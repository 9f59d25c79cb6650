#pragma once

#include <QString>

// The shell operations: handing documents and addresses to the desktop, the
// file copy and the folder picker.

// Opens Path with its default application: a local file (its folder must
// exist) or an address with a scheme ("https://...", "mailto:..."). Unless
// Silent, a failure raises EToolsError with the ShellErrorText of the
// closest shell code.
void OpenDocument(const QString &path, bool silent = false);

// The wording of a shell error code; empty for a code not in the list.
QString ShellErrorText(int code);

// Copies the file Source to Destination (into it when Destination is a
// folder), creating missing folders and replacing an existing file as a
// whole. ShowProgress and Confirm are accepted for the callers' sake: the
// copy is quick and never asks. Returns whether the copy succeeded.
bool CopyFiles(const QString &source, const QString &destination, bool showProgress, bool confirm);

// Shows the folder picker with Title, starting in Folder when it names an
// existing folder (else in Root when given). On confirmation Folder
// receives the choice and the result is true.
bool BrowseForFolder(const QString &title, const QString &root, QString &folder);
