#pragma once
// Stored settings in one SQLite file. Every row is loaded at open and reads come from memory;
// EndFrame() writes the frame's changes in one transaction through statements prepared once.
#include <memory>
#include <string>

#include "platform/settings/MemorySettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bt {

enum class SqliteOpenFailure {
    None,
    // The file is not ours to read: not a database, damaged, or another schema. Moving it aside
    // and starting afresh is safe.
    Damaged,
    // The file may be fine but cannot be used now (disk full, locked): leave it be.
    Unusable,
    // A sound settings database that cannot be written: Read() it instead.
    ReadOnly,
};

class SqliteSettingsStore;

struct SqliteOpenResult {
    std::unique_ptr<MemorySettingsStore> store;
    SqliteOpenFailure failure = SqliteOpenFailure::None;
    std::string reason;  // set when store is null
};

class SqliteSettingsStore final : public MemorySettingsStore {
public:
    // Opens or creates the database at path. A failure is not logged: the caller decides what it
    // means. Rows that cannot be read are skipped with a warning.
    static SqliteOpenResult Open(const std::string& path);
    // Loads a database that cannot be written into a plain MemorySettingsStore, after the same
    // checks as Open(). The file is never written, nor its -shm file, so a full disk can still be
    // read: changes to the store last for this run only.
    static SqliteOpenResult Read(const std::string& path);

    // Writes what is still pending, so a clean shutdown between frames loses nothing.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // A failed commit logs an error once, keeps the values in memory and tries again next frame.
    void EndFrame() override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteSettingsStore(std::string path, Database db);

    // Decides whether an existing file is a settings database we can use; empty is set when it
    // holds no tables at all yet. Hands back the read-only connection it checked with; readOnly
    // says that no connection of ours will write the file.
    static SqliteOpenResult Examine(const std::string& path, bool* empty, Database* reader, bool readOnly);
    // Leaves into without pending changes: what it loads is already on disk.
    static bool LoadRows(sqlite3* db, const std::string& path, MemorySettingsStore& into,
                         std::string* reason);

    bool Prepare(std::string* reason);
    // On failure, failedKey points at the key whose write failed, or stays null when the
    // transaction itself did.
    bool Commit(const std::string** failedKey);
    // Must run before RollBack(), which replaces SQLite's error message.
    std::string DescribeFailure(const std::string* failedKey) const;
    void RollBack();
    bool Run(sqlite3_stmt* statement);

    std::string path;
    // Declared before the statements, so they are finalized before the connection closes.
    Database db;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    bool failing = false;
};

}  // namespace bt
