#include "platform/backend/sqlite/SettingsStoreFactory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/backend/sqlite/SqliteSettingsStore.h"
#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"

namespace bt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm"};

std::unique_ptr<ISettingsStore> InMemory(const std::string& why) {
    Log::Warning("Settings: " + why + "; progress is kept in memory and lost when the game closes");
    return std::make_unique<MemorySettingsStore>();
}

// A place we cannot write may still hold the player's progress: it is read, and what changes
// stays in memory.
std::unique_ptr<ISettingsStore> ReadOnly(const std::string& path, const std::string& why) {
    std::error_code ignored;
    if (!fs::exists(path, ignored)) return InMemory(why);
    SqliteOpenResult read = SqliteSettingsStore::Read(path);
    // Damaged or not, nothing here can be moved aside.
    if (!read.store) return InMemory(why + ", and '" + path + "' is unusable (" + read.reason + ")");
    Log::Warning("Settings: " + why + "; progress is read from '" + path +
                 "' but changes are kept in memory only for this run");
    return std::move(read.store);
}

bool AnyCompanionExists(const std::string& base) {
    std::error_code ignored;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(base + suffix, ignored)) return true;
    return false;
}

// Renames the database and whatever journal files it left to the first free
// "<path>.corrupt-<n>". Returns the new name of the database, or empty with the reason.
std::string MoveAside(const std::string& path, std::string* reason) {
    int n = 1;
    while (AnyCompanionExists(path + ".corrupt-" + std::to_string(n))) ++n;
    const std::string target = path + ".corrupt-" + std::to_string(n);
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code error;
        if (!fs::exists(path + suffix, error)) continue;
        fs::rename(path + suffix, target + suffix, error);
        if (error) {
            *reason =
                "cannot rename '" + path + suffix + "' to '" + target + suffix + "': " + error.message();
            return {};
        }
    }
    return target;
}

}  // namespace

std::unique_ptr<ISettingsStore> OpenSettingsStore(const std::string& dataDir) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) return InMemory("cannot create the data directory '" + dataDir + "': " + error.message());
    const std::string path = (fs::path(dataDir) / "settings.db").string();
    // Checked up front so that a read-only directory never looks like a damaged database.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0)
        return ReadOnly(path,
                        "the data directory '" + dataDir + "' is not writable: " + std::strerror(errno));

    SqliteOpenResult opened = SqliteSettingsStore::Open(path);
    if (opened.failure == SqliteOpenFailure::ReadOnly)
        return ReadOnly(path, "cannot write '" + path + "': " + opened.reason);
    // A full disk fails the same way as a lock; either way what the file holds is still the
    // player's, so it is read when it can be.
    if (opened.failure == SqliteOpenFailure::Unusable)
        return ReadOnly(path, "cannot use '" + path + "': " + opened.reason);
    if (opened.failure == SqliteOpenFailure::Damaged) {
        std::string moveFailure;
        std::string aside = MoveAside(path, &moveFailure);
        if (aside.empty()) {
            Log::Error("Settings: '" + path + "' is unusable (" + opened.reason + ") and " + moveFailure +
                       "; progress is kept in memory and lost when the game closes");
            return std::make_unique<MemorySettingsStore>();
        }
        Log::Error("Settings: '" + path + "' is unusable (" + opened.reason + "); moved it to '" + aside +
                   "' and started with empty settings");
        opened = SqliteSettingsStore::Open(path);
        if (!opened.store) return InMemory("cannot create a fresh '" + path + "': " + opened.reason);
    }
    return std::move(opened.store);
}

}  // namespace bt
