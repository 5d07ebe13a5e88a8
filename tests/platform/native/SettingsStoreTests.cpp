/*
 * Runs the SQLite settings store against real files in a temporary directory and checks what
 * survives closing, failed writes, damaged files and a killed process. A store answers from its
 * own values at once and writes changes to settings.db at EndFrame or when it is closed, so tests
 * look at the file through a second connection, by reopening it, or by comparing bytes. When the
 * location cannot be written, the store must keep working in memory and leave the files alone. Log
 * sinks are created before the step they watch, and the messages are checked along with the data.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/sqlite/SettingsStoreFactory.h"
#include "platform/log/Log.h"

// POSIX leaves it to the program to declare this; it is handed to the spawned writer so that the
// child gets the same environment.
extern char** environ;

namespace bt {
namespace {

namespace fs = std::filesystem;

// Owns a fresh directory for one test and removes it on destruction. It cannot be copied, since
// two owners would delete the same directory. Declare it before the stores and connections that
// use it, so that they are closed first.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "blacktop-settings-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and path is
        // set only once the directory exists.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // The overloads taking an error code keep a failed cleanup from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, ignored);
        fs::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string Db() const { return *this / "settings.db"; }
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

// Reads in binary mode, so that comparisons see the exact bytes. A file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Overwrites bytes from the given offset and keeps the rest of an existing file, which lets a test
// damage one part of a database.
void WriteBytes(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing does not truncate, but it fails when the file is
    // missing; the second attempt, for writing only, creates it.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the same file, as another process would see it.
class RawConnection {
public:
    explicit RawConnection(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~RawConnection() { sqlite3_close(db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Returns SQLite's result code, so that tests can require the statement to have taken effect,
    // as when they take a lock.
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // Gives the stored value as text whatever its type, so an integer 5 comes back as "5"; a
    // missing row gives nullopt.
    std::optional<std::string> Value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
        // Binding the key keeps quotes in it from being read as SQL, and SQLITE_TRANSIENT makes
        // SQLite take its own copy.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A statement left open would hold its read transaction and keep the connection from
        // closing.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db = nullptr;
};

using Stored = std::variant<int, float, std::string>;

// Picks the setter from the alternative held by the variant, so one table can mix all three kinds.
void Store(ISettingsStore& store, const std::string& key, const Stored& value) {
    if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
    else if (const float* real = std::get_if<float>(&value))
        store.SetFloat(key, *real);
    else
        store.SetString(key, std::get<std::string>(value));
}

// Reads key back as its own kind, and checks the other two kinds miss.
void ExpectStored(const ISettingsStore& store, const std::string& key, const Stored& expected) {
    SCOPED_TRACE("key '" + key + "'");
    // A fatal failure here leaves only this helper; the calling test carries on with its next key.
    ASSERT_TRUE(store.HasKey(key));
    if (const int* number = std::get_if<int>(&expected)) {
        // The fallback of -7 differs from the expected values in these tests, so a miss cannot
        // pass for a hit.
        EXPECT_EQ(store.GetInt(key, -7), *number);
        EXPECT_EQ(store.GetString(key, "miss"), "miss");
    } else if (const float* real = std::get_if<float>(&expected)) {
        float got = store.GetFloat(key, -7.0f);
        // NaN does not equal itself, so it needs its own check.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *real);
            // Negative and positive zero compare equal, so the sign is checked separately.
            EXPECT_EQ(std::signbit(got), std::signbit(*real)) << got;
        }
        EXPECT_EQ(store.GetInt(key, -7), -7);
    } else {
        EXPECT_EQ(store.GetString(key, "miss"), std::get<std::string>(expected));
        EXPECT_EQ(store.GetFloat(key, -7.0f), -7.0f);
    }
}

struct KeyValue {
    std::string key;
    Stored value;
};

std::vector<KeyValue> SomeProgress() {
    return {{"Level", 6}, {"Speed", 2.5f}, {"1Road2_Name", std::string("Main Street")}};
}

// Fills a directory as a clean earlier run would. There is no EndFrame: the store goes out of
// scope here, and closing it writes the values.
void StoreProgress(const std::string& dataDir, const std::vector<KeyValue>& progress) {
    auto store = OpenSettingsStore(dataDir);
    for (const KeyValue& each : progress) Store(*store, each.key, each.value);
}

// Every file in dir but SQLite's -shm index, which readers may update, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // The ordered map lets two snapshots be compared with ==, which notices added, removed and
    // changed files alike.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (!name.ends_with("-shm")) files[name] = ReadBytes(entry.path().string());
    }
    return files;
}

// The crash writer kills itself right after its last frame, leaving that frame in the log.
void RunKilledWriter(const std::string& dataDir, int frames) {
    // The argument array wants writable strings, so both are copied into locals that outlive the
    // call.
    std::string dirArgument = dataDir;
    std::string framesArgument = std::to_string(frames);
    char* argv[] = {const_cast<char*>(SETTINGS_CRASH_WRITER), dirArgument.data(), framesArgument.data(),
                    nullptr};
    pid_t child = 0;
    // A failed ASSERT returns from this function only, so a caller that must not go on has to
    // check HasFatalFailure.
    ASSERT_EQ(posix_spawn(&child, SETTINGS_CRASH_WRITER, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have died from a signal; a normal exit would mean it never got as far as
    // killing itself.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // A clean close would have folded the log into the database and removed it.
    EXPECT_GT(fs::file_size(dataDir + "/settings.db-wal"), 0u);
}

// Gives the values expected after the given number of frames; it has to stay in step with what the
// writer program stores. For 3 frames these are 3, "frame 3" and 1.5.
std::vector<KeyValue> LastFrameOfTheWriter(int frames) {
    return {{"Frame", frames},
            {"Name", "frame " + std::to_string(frames)},
            {"Half", static_cast<float>(frames) / 2.0f}};
}

TEST(SqliteSettingsStoreTest, EveryKindSurvivesReopen) {
    // Covers the ends of both number ranges, a fraction with no exact binary form, the special
    // float values, and texts that are empty, multi-byte or contain a zero byte. The last is built
    // with an explicit length of 3, as the literal would otherwise stop at the zero.
    const std::vector<KeyValue> cases = {
        {"Level", 12},
        {"Money", INT_MAX},
        {"Debt", INT_MIN},
        {"FirstPlay", 0},
        {"Half", 0.5f},
        {"Third", 1.0f / 3.0f},
        {"NegativeZero", -0.0f},
        {"Largest", std::numeric_limits<float>::max()},
        {"Smallest", std::numeric_limits<float>::denorm_min()},
        {"Infinite", -std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"1Road2_Name", std::string("Main Street")},
        {"Empty", std::string()},
        {"Wide", std::string("大道 \xF0\x9F\x9A\xA7")},
        {"WithNul", std::string("a\0b", 3)},
    };
    TempDir dir;
    {
        // The inner scope closes this store before the file is opened again, so the values checked
        // later can only come from disk.
        auto store = OpenSettingsStore(dir.Path());
        for (const KeyValue& each : cases) Store(*store, each.key, each.value);
        store->EndFrame();
    }
    auto reopened = OpenSettingsStore(dir.Path());
    for (const KeyValue& each : cases) ExpectStored(*reopened, each.key, each.value);
}

TEST(SqliteSettingsStoreTest, KeysAndTextsThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "a'); DROP TABLE x;--",
        "\"; DELETE FROM settings; --",
        "'; DROP TABLE settings;--",
        "?1",
        "%_*",
        "",
        "it''s",
    };
    TempDir dir;
    {
        auto store = OpenSettingsStore(dir.Path());
        // Each text serves as both key and value, the empty one included, so both ways into the
        // statement are covered.
        for (const std::string& text : texts) store->SetString(text, text);
        store->EndFrame();
    }
    // The sink is in place before the reopen, because damage to the table would show up in the log
    // at that point.
    MemoryLogSink log;
    auto reopened = OpenSettingsStore(dir.Path());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const std::string& text : texts) ExpectStored(*reopened, text, text);
}

TEST(SqliteSettingsStoreTest, ChangesStayInvisibleToAnotherConnectionUntilEndFrame) {
    TempDir dir;
    auto store = OpenSettingsStore(dir.Path());
    RawConnection other(dir.Db());

    store->SetInt("Money", 5);
    // The store itself sees a change at once, while the other connection still finds nothing until
    // the frame ends.
    EXPECT_EQ(store->GetInt("Money"), 5);
    EXPECT_EQ(other.Value("Money"), std::nullopt);
    store->EndFrame();
    EXPECT_EQ(other.Value("Money"), "5");

    // Two writes to one key within a frame: the outside view goes straight from 5 to 7.
    store->SetInt("Money", 6);
    store->SetInt("Money", 7);
    EXPECT_EQ(other.Value("Money"), "5");
    store->EndFrame();
    EXPECT_EQ(other.Value("Money"), "7");
}

TEST(SqliteSettingsStoreTest, DeletionsReachTheFile) {
    struct Case {
        const char* name;
        std::function<void(ISettingsStore&)> frame;
        std::map<std::string, int> expected;
    };
    // Each case starts from Level 4 and Money 90 on disk and makes its changes in one frame. Since
    // they are written together, the later of two operations on a key must win, also when one of
    // them is DeleteAll.
    const std::vector<Case> cases = {
        {"delete one key", [](ISettingsStore& s) { s.DeleteKey("Level"); }, {{"Money", 90}}},
        {"write then delete",
         [](ISettingsStore& s) {
             s.SetInt("Tolls", 2);
             s.DeleteKey("Tolls");
         },
         {{"Level", 4}, {"Money", 90}}},
        {"delete then write",
         [](ISettingsStore& s) {
             s.DeleteKey("Level");
             s.SetInt("Level", 5);
         },
         {{"Level", 5}, {"Money", 90}}},
        {"delete all then write",
         [](ISettingsStore& s) {
             s.DeleteAll();
             s.SetInt("Money", 1);
         },
         {{"Money", 1}}},
        {"write then delete all",
         [](ISettingsStore& s) {
             s.SetInt("Tolls", 2);
             s.DeleteAll();
         },
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir dir;
        {
            auto store = OpenSettingsStore(dir.Path());
            store->SetInt("Level", 4);
            store->SetInt("Money", 90);
            store->EndFrame();
            each.frame(*store);
            store->EndFrame();
        }
        auto reopened = OpenSettingsStore(dir.Path());
        // All three keys are looked up in each case, so a row that should have gone is noticed as
        // well as one that is missing.
        for (const char* key : {"Level", "Money", "Tolls"}) {
            auto wanted = each.expected.find(key);
            EXPECT_EQ(reopened->HasKey(key), wanted != each.expected.end()) << key;
            if (wanted != each.expected.end()) {
                EXPECT_EQ(reopened->GetInt(key), wanted->second) << key;
            }
        }
    }
}

TEST(SqliteSettingsStoreTest, FrameWithoutChangesLeavesTheDatabaseAlone) {
    TempDir dir;
    auto store = OpenSettingsStore(dir.Path());
    store->SetInt("Level", 1);
    store->EndFrame();

    // Any write attempt would fail against this lock and log an error.
    RawConnection other(dir.Db());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    MemoryLogSink log;
    for (int frame = 0; frame < 3; ++frame) store->EndFrame();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteSettingsStoreTest, FailedWriteLogsPathAndKeyKeepsTheValueAndRetries) {
    TempDir dir;
    auto store = OpenSettingsStore(dir.Path());
    RawConnection other(dir.Db());
    // BEGIN IMMEDIATE takes SQLite's write lock for this connection, so the store's writes fail
    // until the COMMIT below.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    MemoryLogSink log;

    store->SetInt("Money", 7);
    store->EndFrame();
    // Fatal on purpose, since the next lines index the first log entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find(dir.Db()), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("'Money'"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(store->GetInt("Money"), 7);

    // A second change joins the one that failed. The write fails again, but the run of failures
    // has already been reported.
    store->SetString("Name", "kept");
    store->EndFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error per run of failures";

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // Nothing has been set since the last attempt, so both values reach the file only if the
    // failed changes were kept as pending.
    store->EndFrame();
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_EQ(other.Value("Money"), "7");
    EXPECT_EQ(other.Value("Name"), "kept");
}

TEST(SqliteSettingsStoreTest, ClosingWritesChangesLeftAfterTheLastFrame) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, so closing alone has to write
    // the change before the next line opens the file again.
    OpenSettingsStore(dir.Path())->SetInt("Level", 3);
    EXPECT_EQ(OpenSettingsStore(dir.Path())->GetInt("Level"), 3);
}

TEST(SqliteSettingsStoreTest, RowWhoseKindDoesNotMatchItsValueIsSkippedWithAWarning) {
    TempDir dir;
    OpenSettingsStore(dir.Path())->SetInt("Level", 3);
    {
        RawConnection other(dir.Db());
        // The first row says kind 0, an int, but holds text; the second has a kind of 9, which the
        // store does not know. Each costs one warning, and the good row beside them still loads.
        ASSERT_EQ(other.Exec("INSERT INTO settings VALUES('Money', 0, 'lots'), ('Odd', 9, 1)"), SQLITE_OK);
    }
    MemoryLogSink log;
    auto store = OpenSettingsStore(dir.Path());
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_FALSE(store->HasKey("Odd"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("key 'Money'"));
    EXPECT_TRUE(log.Contains(dir.Db()));
}

TEST(SqliteSettingsStoreTest, AnIntBeyondTheRangeOfIntIsReadAsTheNearestEndWithAWarningNamingTheKey) {
    TempDir dir;
    OpenSettingsStore(dir.Path())->SetInt("Level", 3);
    {
        RawConnection other(dir.Db());
        // SQLite integers have up to 64 bits, so the table can hold values that an int cannot.
        // They are pulled to the nearest end of the range, not dropped like the mismatched rows in
        // the test above.
        ASSERT_EQ(other.Exec("INSERT INTO settings VALUES('Money', 0, 5000000000), ('Debt', 0, -5000000000)"),
                  SQLITE_OK);
    }
    MemoryLogSink log;
    auto store = OpenSettingsStore(dir.Path());
    EXPECT_EQ(store->GetInt("Money"), INT_MAX);
    EXPECT_EQ(store->GetInt("Debt"), INT_MIN);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("key 'Money': 5000000000 does not fit an int; read as 2147483647"));
    EXPECT_TRUE(log.Contains("key 'Debt': -5000000000 does not fit an int; read as -2147483648"));
}

TEST(OpenSettingsStoreTest, CreatesAMissingDataDirectory) {
    TempDir dir;
    // Both levels are missing, so the directory has to be created together with its parent.
    const std::string nested = dir / "a/b";
    OpenSettingsStore(nested)->SetInt("Level", 2);
    EXPECT_TRUE(fs::exists(nested + "/settings.db"));
    EXPECT_EQ(OpenSettingsStore(nested)->GetInt("Level"), 2);
}

// The temporary connection creates the file, runs the statement and closes before the caller goes
// on, so it holds no lock when the store opens the same file.
void ExecOnFreshFile(const TempDir& dir, const char* sql) {
    RawConnection(dir.Db()).Exec(sql);
}

// Each kind of damage must lead to the same outcome: one error naming the file, the copy and the
// reason, an untouched copy, and an empty store that saves normally.
TEST(OpenSettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> damage;  // leaves a settings.db that is not ours
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const TempDir& d) { WriteBytes(d.Db(), std::string(3000, 'x')); },
         "not a database"},
        {"another program's tables", [](const TempDir& d) { ExecOnFreshFile(d, "CREATE TABLE scores(x)"); },
         "no settings table"},
        {"other columns", [](const TempDir& d) { ExecOnFreshFile(d, "CREATE TABLE settings(name, data)"); },
         "name,data"},
        {"newer version",
         [](const TempDir& d) {
             // The columns are the expected ones, so only the version number can cause the
             // rejection.
             ExecOnFreshFile(d, "CREATE TABLE settings(key, kind, value); PRAGMA user_version=9");
         },
         "version 9"},
        {"garbage in a read-only file in a writable directory",
         [](const TempDir& d) {
             WriteBytes(d.Db(), std::string(3000, 'x'));
             // Moving a file needs write access to its directory, not to the file itself, so this
             // one can still be moved aside.
             chmod(d.Db().c_str(), 0444);
         },
         "not a database"},
        {"damaged page",
         [](const TempDir& d) {
             {
                 // Closing the store at the end of this scope puts the fifty rows into settings.db
                 // itself before the damage is done.
                 auto store = OpenSettingsStore(d.Path().string());
                 for (int i = 0; i < 50; ++i) store->SetInt("Key" + std::to_string(i), i);
             }
             // Overwrites bytes 4096 to 8191 and leaves the header in front of them intact, so the
             // file still looks like a database until its contents are checked.
             WriteBytes(d.Db(), std::string(4096, '\xAB'), 4096);
         },
         "integrity check"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir dir;
        each.damage(dir);
        // Taken after the damage, because the moved copy must match the file as the store found
        // it.
        const std::string original = ReadBytes(dir.Db());
        MemoryLogSink log;

        auto store = OpenSettingsStore(dir.Path());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& message = log.Lines().back().text;
        EXPECT_NE(message.find(dir.Db()), std::string::npos) << message;
        EXPECT_NE(message.find(dir.Db() + ".corrupt-1"), std::string::npos) << message;
        EXPECT_NE(message.find(each.reason), std::string::npos) << message;
        EXPECT_TRUE(ReadBytes(dir.Db() + ".corrupt-1") == original) << "the moved file must be left as found";

        EXPECT_FALSE(store->HasKey("Key1"));
        store->SetInt("Level", 1);
        store->EndFrame();
        // Closes the store before the file is opened again; the error count below then shows that
        // the replacement file opens without complaint.
        store.reset();
        EXPECT_EQ(OpenSettingsStore(dir.Path())->GetInt("Level"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(OpenSettingsStoreTest, MovingAsideTakesTheJournalAlongAndNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    WriteBytes(dir.Db(), "first garbage, long enough to be read as a header of a file......................");
    // A -wal file belongs to one particular database, so it must move along with it and not stay
    // beside the new one.
    WriteBytes(dir.Db() + "-wal", "first journal");
    OpenSettingsStore(dir.Path()).reset();
    // The file is now the fresh database made by the first open. Writing over its start destroys
    // the header, so the second open moves it aside as well, under the next free number.
    WriteBytes(dir.Db(), "second garbage, long enough to be read as a header of a file.....................");
    MemoryLogSink log;
    OpenSettingsStore(dir.Path()).reset();

    EXPECT_EQ(ReadBytes(dir.Db() + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(dir.Db() + ".corrupt-1-wal"), "first journal");
    EXPECT_EQ(ReadBytes(dir.Db() + ".corrupt-2").substr(0, 6), "second");
    EXPECT_TRUE(log.Contains(dir.Db() + ".corrupt-2"));
}

// Expects a store that works but has no file behind it: one warning naming the directory, values
// readable after EndFrame, and no error for the frame that could not be saved.
void ExpectInMemoryStoreWithWarning(const std::string& dataDir) {
    MemoryLogSink log;
    auto store = OpenSettingsStore(dataDir);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.Lines()[0].text.find("'" + dataDir + "'"), std::string::npos) << log.Lines()[0].text;
    store->SetInt("Level", 2);
    store->EndFrame();
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_FALSE(fs::exists(dataDir + "/settings.db"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(OpenSettingsStoreTest, ReadOnlyDataDirectoryIsReadIntoMemoryAndNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> fill;  // what the directory holds before it is locked
        std::vector<KeyValue> expected;                // read back from it
        const char* said;                              // in the warning
    };
    // The killed writer leaves its last frame only in the -wal file, so its values are found only
    // if that log is read too, in a directory where nothing can be created.
    const std::vector<Case> cases = {
        {"no settings file yet", [](const std::string&) {}, {}, "lost when the game closes"},
        {"closed cleanly", [](const std::string& d) { StoreProgress(d, SomeProgress()); }, SomeProgress(),
         "kept in memory only for this run"},
        {"killed right after a frame", [](const std::string& d) { RunKilledWriter(d, 3); },
         LastFrameOfTheWriter(3), "kept in memory only for this run"},
        {"damaged file",
         [](const std::string& d) { WriteBytes(d + "/settings.db", std::string(3000, 'x')); },
         {},
         "not a database"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir dir;
        const std::string locked = dir / "locked";
        fs::create_directory(locked);
        // The directory is filled first, as nothing could be written to it after the chmod.
        each.fill(locked);
        ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
        // Root is not bound by permission bits, so the condition under test cannot be set up and
        // the test is skipped.
        if (access(locked.c_str(), W_OK) == 0)
            GTEST_SKIP() << "running as root, where chmod 0555 does not stop writes";
        const auto before = Snapshot(locked);
        MemoryLogSink log;

        auto store = OpenSettingsStore(locked);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const std::string& message = log.Lines()[0].text;
        EXPECT_NE(message.find("'" + locked + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(each.said), std::string::npos) << message;
        for (const KeyValue& stored : each.expected) ExpectStored(*store, stored.key, stored.value);
        // None of the prepared directories holds this key, so the value read back after the frame
        // below can only be the one set here.
        EXPECT_FALSE(store->HasKey("Money"));

        store->SetInt("Money", 2);
        store->DeleteKey("Level");
        store->EndFrame();
        EXPECT_EQ(store->GetInt("Money"), 2);
        // Closing normally writes pending changes, so the directory is compared only after the
        // store is gone.
        store.reset();
        EXPECT_TRUE(Snapshot(locked) == before) << "nothing may be written or moved";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(OpenSettingsStoreTest, DataDirectoryThatCannotBeCreatedGivesAWarningAndAMemoryStore) {
    TempDir dir;
    // A path that runs through a regular file cannot be made into a directory, not even by root.
    WriteBytes(dir / "file", "x");
    ExpectInMemoryStoreWithWarning(dir / "file/data");
}

// The directory is writable here, so the file could be moved aside. Its contents are sound,
// though, so it must stay in place and only its values are taken over.
TEST(OpenSettingsStoreTest, ReadOnlyDatabaseFileIsReadIntoMemoryAndLeftWhereItIs) {
    TempDir dir;
    StoreProgress(dir.Path(), SomeProgress());
    ASSERT_EQ(chmod(dir.Db().c_str(), 0444), 0);
    if (access(dir.Db().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running as root, where chmod 0444 does not stop writes";
    MemoryLogSink log;

    auto store = OpenSettingsStore(dir.Path());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(dir.Db()));
    EXPECT_TRUE(log.Contains("kept in memory only for this run"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(dir.Db() + ".corrupt-1"));
    for (const KeyValue& stored : SomeProgress()) ExpectStored(*store, stored.key, stored.value);
    store->SetInt("Level", 7);
    store->EndFrame();
    // The store changed Level to 7, but the file still holds the 6 from the earlier run.
    EXPECT_EQ(RawConnection(dir.Db()).Value("Level"), "6");
}

// Every write SQLite's own file layer makes fails as on a full disk (ENOSPC), -shm growth too;
// files can still be opened and read. Undone when it goes.
class FullDisk {
public:
    FullDisk() {
        // The replacement goes into SQLite's default file layer and so affects every connection in
        // the process that uses it; passing null in the destructor restores the original calls.
        for (const char* call : kWriteCalls) vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(&NoSpace));
    }
    ~FullDisk() {
        for (const char* call : kWriteCalls) vfs->xSetSystemCall(vfs, call, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static constexpr const char* kWriteCalls[] = {"write", "pwrite", "pwrite64", "fallocate"};
    // Fails the way a system call does, with -1 and the reason in errno, which is where SQLite
    // looks to tell a full disk from other errors.
    static int NoSpace() {
        errno = ENOSPC;
        return -1;
    }
    // A null name asks for the default file layer. The member is initialised before the
    // constructor body runs, which already uses it.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
};

TEST(OpenSettingsStoreTest, AFullDiskAtStartReadsTheProgressAndKeepsChangesInMemoryWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> fill;
        std::vector<KeyValue> expected;
    };
    const std::vector<Case> cases = {
        {"closed cleanly", [](const std::string& d) { StoreProgress(d, SomeProgress()); }, SomeProgress()},
        {"killed right after a frame", [](const std::string& d) { RunKilledWriter(d, 3); },
         LastFrameOfTheWriter(3)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir dir;
        // The files have to be written before the disk becomes full, and the snapshot below
        // records them for the final comparison.
        each.fill(dir.Path().string());
        const auto before = Snapshot(dir.Path());
        MemoryLogSink log;
        std::unique_ptr<ISettingsStore> store;
        {
            // Limits the full disk to this block, so that the checks after it work with normal
            // file access.
            FullDisk full;
            store = OpenSettingsStore(dir.Path());
            ASSERT_EQ(log.Count(LogLevel::Warning), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains(dir.Db())) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains("kept in memory only for this run")) << log.Lines()[0].text;
            for (const KeyValue& stored : each.expected) ExpectStored(*store, stored.key, stored.value);
            store->SetInt("Money", 3000);
            store->EndFrame();
            EXPECT_EQ(store->GetInt("Money"), 3000);
            // Closes the store while the disk is still full, so that its last chance to write is
            // covered too. Left open, it would outlive this block.
            store.reset();
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // SQLite may leave an empty log, as a full disk still lets it create files.
        const auto after = Snapshot(dir.Path());
        // Earlier files must keep their bytes; the loop after this one allows new files only if
        // they are empty.
        for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name << " was written";
        for (const auto& [name, bytes] : after) EXPECT_TRUE(before.contains(name) || bytes.empty()) << name;
    }
}

TEST(SettingsCrashTest, ValuesOfTheLastFrameSurviveSigkillRightAfterIt) {
    // 1500 frames take the log through SQLite's automatic checkpoints before the kill.
    for (int frames : {1, 30, 1500}) {
        SCOPED_TRACE(frames);
        TempDir dir;
        RunKilledWriter(dir.Path(), frames);
        // The assertions in RunKilledWriter leave only that function, so the test stops here if
        // the writer did not run and die as planned.
        if (HasFatalFailure()) return;

        MemoryLogSink log;
        auto store = OpenSettingsStore(dir.Path());
        for (const KeyValue& stored : LastFrameOfTheWriter(frames))
            ExpectStored(*store, stored.key, stored.value);
        // Picking up the log of a killed process is ordinary work for the store, so it must not
        // log anything, not even a warning.
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
}  // namespace bt
