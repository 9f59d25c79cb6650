#pragma once

#include "calendar/store/storageguard.h"

#include <memory>

// The channel through which a later start on a storage folder reaches the
// copy that runs on it for this user: a local server named by
// StorageInstanceId of the folder.
std::unique_ptr<TInstanceChannel> LocalServerChannel(const QString &storageFolder);
