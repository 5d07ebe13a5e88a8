#pragma once
// Picks the settings store for a data directory: the SQLite file when it can be used, memory
// when it cannot. Always returns a working store.
#include <memory>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace bt {

// Creates dataDir if missing and opens "<dataDir>/settings.db". A file that is not a readable
// settings database is renamed to "settings.db.corrupt-<n>" (with its -wal and -shm files) and a
// fresh one is started. A sound file that cannot be written or used now (a full disk, a lock), or
// that lies in a directory that cannot be written, is read into an in-memory store; in such a
// directory nothing is moved and any other file gives an empty one.
std::unique_ptr<ISettingsStore> OpenSettingsStore(const std::string& dataDir);

}  // namespace bt
