#include "platform/backend/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/log/Log.h"

namespace bt {
namespace {

constexpr int kSchemaVersion = 1;

SqliteOpenResult Failure(SqliteOpenFailure failure, std::string reason) {
    return {nullptr, failure, std::move(reason)};
}

// Only a file that is definitely not a usable settings database gets moved aside; anything that
// might pass (locks, a full disk, permissions) must leave the player's progress where it is.
SqliteOpenResult SqliteFailure(sqlite3* db, int code, const std::string& path) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int primary = code & 0xff;
    std::error_code ignored;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                   (primary == SQLITE_CANTOPEN && std::filesystem::exists(path, ignored));
    return Failure(damaged ? SqliteOpenFailure::Damaged : SqliteOpenFailure::Unusable, std::move(reason));
}

// A failed read of the settings table, with what was being done.
SqliteOpenResult ReadFailure(sqlite3* db, const std::string& path, const std::string& what) {
    SqliteOpenResult result = SqliteFailure(db, sqlite3_errcode(db), path);
    result.reason = what + ": " + result.reason;
    return result;
}

// SQLite's URI form of path with everything but letters, digits and -._~ escaped, asking it to
// treat the file as one that nothing changes.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Runs a statement without parameters and hands back the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        firstValue->assign(text ? reinterpret_cast<const char*>(text) : "");
    }
    int finalCode = sqlite3_finalize(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE ? finalCode : code;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The text outlives the step that reads it, so SQLite need not copy it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

void SqliteSettingsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteOpenResult SqliteSettingsStore::Open(const std::string& path) {
    bool empty = true;
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        Database reader;
        SqliteOpenResult verdict = Examine(path, &empty, &reader, false);
        if (verdict.failure != SqliteOpenFailure::None) return verdict;
    }

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);
    sqlite3_extended_result_codes(db.get(), 1);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return Failure(SqliteOpenFailure::ReadOnly, "the file is read-only");
    if (empty) {
        code =
            sqlite3_exec(db.get(),
                         "BEGIN;"
                         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                         " WITHOUT ROWID;"
                         "PRAGMA user_version=1;"
                         "COMMIT;",
                         nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);
    }

    // A commit in WAL mode is appended to the -wal file with write() before COMMIT returns. From
    // then on it sits in the OS page cache, and killing our process (SIGKILL included) cannot
    // take it back: the next open replays the log. synchronous=NORMAL leaves out only the fsync
    // per commit, which guards against the OS or the power dying, and then only the last few
    // frames of progress go while the file stays consistent. FULL would put an fsync on every
    // frame that changes a value, a stall on phone flash, for little a casual game needs.
    // Where WAL is refused, SQLite keeps its rollback journal, which is just as safe for us.
    code = sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                        nullptr);
    if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);

    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, std::move(db)));
    std::string reason;
    if (!LoadRows(store->db.get(), path, *store, &reason) || !store->Prepare(&reason))
        return ReadFailure(store->db.get(), path, reason);
    return {std::move(store), SqliteOpenFailure::None, {}};
}

SqliteOpenResult SqliteSettingsStore::Read(const std::string& path) {
    bool empty = true;
    Database db;
    SqliteOpenResult verdict = Examine(path, &empty, &db, true);
    if (verdict.failure != SqliteOpenFailure::None) return verdict;
    auto store = std::make_unique<MemorySettingsStore>();
    std::string reason;
    if (!empty && !LoadRows(db.get(), path, *store, &reason)) return ReadFailure(db.get(), path, reason);
    return {std::move(store), SqliteOpenFailure::None, {}};
}

SqliteOpenResult SqliteSettingsStore::Examine(const std::string& path, bool* empty, Database* reader,
                                              bool readOnly) {
    // Read-only, so that a file which turns out not to be ours is moved aside as it was found: a
    // writing connection would checkpoint into it and delete its -wal when it closes.
    // SQLite reads a WAL database through its -wal and -shm files, which it cannot create in a
    // directory we may not write, nor grow on a full disk. Without a log holding frames the file is
    // all there is and nothing of ours changes it, so it is read as immutable. The log a killed run
    // left behind is read as usual where the directory is not ours to write (SQLite then keeps the
    // index in memory itself); for a reader that never writes it is read over a connection that
    // keeps the index in memory and neither checkpoints nor removes the log when it closes.
    std::error_code ignored;
    std::string directory = std::filesystem::path(path).parent_path().string();
    const bool directoryWritable = access(directory.empty() ? "." : directory.c_str(), W_OK) == 0;
    const std::uintmax_t logSize = std::filesystem::file_size(path + "-wal", ignored);
    const bool logHasFrames = !ignored && logSize > 0;
    const bool immutable = (readOnly || !directoryWritable) && !logHasFrames;
    const bool holdTheLog = readOnly && logHasFrames && directoryWritable && access(path.c_str(), W_OK) == 0;
    sqlite3* raw = nullptr;
    int code = immutable    ? sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
               : holdTheLog ? sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr)
                            : sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Database& db = *reader;
    db.reset(raw);
    if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);
    if (holdTheLog) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        code = sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);
    }
    sqlite3_extended_result_codes(db.get(), 1);

    std::string integrity;
    code = QueryText(db.get(), "PRAGMA integrity_check", &integrity);
    if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);
    if (integrity != "ok")
        return Failure(SqliteOpenFailure::Damaged, "failed its integrity check: " + integrity);

    std::string columns;
    code = QueryText(db.get(), "SELECT group_concat(name) FROM pragma_table_info('settings')", &columns);
    std::string objects;
    if (code == SQLITE_OK) code = QueryText(db.get(), "SELECT count(*) FROM sqlite_master", &objects);
    std::string version;
    if (code == SQLITE_OK) code = QueryText(db.get(), "PRAGMA user_version", &version);
    if (code != SQLITE_OK) return SqliteFailure(db.get(), code, path);

    *empty = columns.empty() && objects == "0";
    if (*empty) return {};
    if (columns.empty()) return Failure(SqliteOpenFailure::Damaged, "wrong schema: it has no settings table");
    if (columns != "key,kind,value")
        return Failure(SqliteOpenFailure::Damaged, "wrong schema: the settings table has columns " + columns);
    if (version != std::to_string(kSchemaVersion))
        return Failure(SqliteOpenFailure::Damaged,
                       "wrong schema: version " + version + ", expected " + std::to_string(kSchemaVersion));
    return {};
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, Database db)
    : path(std::move(path)), db(std::move(db)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // A store that failed to open has nothing of the player's to save.
    if (!upsert || PendingChanges().Empty()) return;
    const std::string* failedKey = nullptr;
    if (Commit(&failedKey)) return;
    Log::Error(DescribeFailure(failedKey) + "; these changes are lost");
    RollBack();
}

bool SqliteSettingsStore::Prepare(std::string* reason) {
    struct Wanted {
        Statement* statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&begin, "BEGIN"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&remove, "DELETE FROM settings WHERE key = ?1"},
        {&removeAll, "DELETE FROM settings"},
    };
    for (const Wanted& each : wanted) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db.get(), each.sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            *reason = std::string("cannot prepare \"") + each.sql + "\"";
            return false;
        }
        each.statement->reset(statement);
    }
    return true;
}

bool SqliteSettingsStore::LoadRows(sqlite3* db, const std::string& path, MemorySettingsStore& into,
                                   std::string* reason) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr) != SQLITE_OK) {
        *reason = "cannot read the settings table";
        return false;
    }
    Statement rows(raw);
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string_view key = ColumnText(rows.get(), 0);
        sqlite3_int64 kind = sqlite3_column_int64(rows.get(), 1);
        int type = sqlite3_column_type(rows.get(), 2);
        sqlite3_int64 number = sqlite3_column_int64(rows.get(), 2);
        if (kind == 0 && type == SQLITE_INTEGER) {
            // Another program wrote it: the nearest int keeps the player's order of magnitude.
            const sqlite3_int64 lowest = std::numeric_limits<int>::min();
            const sqlite3_int64 highest = std::numeric_limits<int>::max();
            const sqlite3_int64 read = number < lowest ? lowest : number > highest ? highest : number;
            if (read != number)
                Log::Warning("Settings: '" + path + "' key '" + std::string(key) + "': " + std::to_string(number) +
                             " does not fit an int; read as " + std::to_string(read));
            into.SetInt(key, static_cast<int>(read));
        } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            into.SetFloat(key, static_cast<float>(sqlite3_column_double(rows.get(), 2)));
        } else if (kind == 1 && type == SQLITE_NULL) {
            // SQLite turns a NaN into NULL on the way in.
            into.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == 2 && type == SQLITE_TEXT) {
            into.SetString(key, ColumnText(rows.get(), 2));
        } else {
            Log::Warning("Settings: '" + path + "' key '" + std::string(key) + "': kind " +
                         std::to_string(kind) + " does not match its value; the key is skipped");
        }
    }
    if (code != SQLITE_DONE) {
        *reason = "cannot read the settings table";
        return false;
    }
    // The memory store's own EndFrame() only forgets the changes, also when into is a file store.
    into.MemorySettingsStore::EndFrame();
    return true;
}

void SqliteSettingsStore::EndFrame() {
    if (PendingChanges().Empty()) return;
    const std::string* failedKey = nullptr;
    if (Commit(&failedKey)) {
        if (failing) Log::Info("Settings: saving to '" + path + "' works again");
        failing = false;
        ForgetChanges();
        return;
    }
    // Once per run of failures: a full disk would otherwise log every frame.
    if (!failing)
        Log::Error(DescribeFailure(failedKey) +
                   "; the values stay in memory and saving is retried every frame");
    failing = true;
    RollBack();
}

std::string SqliteSettingsStore::DescribeFailure(const std::string* failedKey) const {
    const Changes& changes = PendingChanges();
    std::string what = failedKey ? "key '" + *failedKey + "'"
                       : !changes.written.empty()
                           ? "this frame's changes (" + std::to_string(changes.written.size()) +
                                 " keys written, first '" + changes.written.front()->first + "')"
                           : std::string("this frame's deletions");
    return "Settings: could not save " + what + " to '" + path + "': " + sqlite3_errmsg(db.get());
}

void SqliteSettingsStore::RollBack() {
    if (sqlite3_get_autocommit(db.get()) == 0) Run(rollback.get());
}

bool SqliteSettingsStore::Commit(const std::string** failedKey) {
    const Changes& changes = PendingChanges();
    if (!Run(begin.get())) return false;
    if (changes.deletedAll && !Run(removeAll.get())) return false;
    for (const std::string& key : changes.deletedKeys) {
        BindText(remove.get(), 1, key);
        if (!Run(remove.get())) {
            *failedKey = &key;
            return false;
        }
    }
    for (const Entries::value_type* entry : changes.written) {
        const SettingValue& value = entry->second.value;
        BindText(upsert.get(), 1, entry->first);
        sqlite3_bind_int(upsert.get(), 2, static_cast<int>(value.index()));
        if (const int* number = std::get_if<int>(&value))
            sqlite3_bind_int(upsert.get(), 3, *number);
        else if (const float* real = std::get_if<float>(&value))
            sqlite3_bind_double(upsert.get(), 3, static_cast<double>(*real));
        else
            BindText(upsert.get(), 3, std::get<std::string>(value));
        if (!Run(upsert.get())) {
            *failedKey = &entry->first;
            return false;
        }
    }
    return Run(commit.get());
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

}  // namespace bt
