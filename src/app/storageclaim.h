#pragma once

#include "controls/storageguard.h"

#include <memory>

// Claims a storage folder for this copy of the program, creating the folder
// first so that it can hold the lock (a folder that cannot be made is left
// for the store to report). Once the folder is taken, the temporary files
// that writes killed midway left there are removed.
std::unique_ptr<TStorageGuard> ClaimStorageFolder(const QString &folder, TStorageGuard::TClaim &claim);
