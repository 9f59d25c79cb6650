#include "app/storageclaim.h"

#include "calendar/storagefiles.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

std::unique_ptr<TStorageGuard> ClaimStorageFolder(const QString &folder, TStorageGuard::TClaim &claim)
{
    try {
        EnsureFolderExists(folder);
    } catch (const EDiarixError &) {
        // The store meets the same problem and shows it.
    }
    auto guard = std::make_unique<TStorageGuard>(folder);
    claim = guard->Claim();
    if (claim == TStorageGuard::TClaim::Taken)
        RemoveWriteLeftovers(folder);
    return guard;
}
