/*
 * Checks the settings store kept in memory, first as a map from exact keys to one value of one
 * kind, then as a record of what changed during a frame. Reads never fail: a missing key or a
 * value of another kind gives the caller's default. The second half reads the pending changes
 * through a small subclass. Writes and deletions build up there until EndFrame clears them, while
 * the values themselves stay.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace bt {
namespace {

TEST(MemorySettingsStoreTest, EachKindReadsBackWhatWasStored) {
    MemorySettingsStore store;
    store.SetInt("Level", 7);
    store.SetInt("Min", INT_MIN);
    store.SetFloat("Half", 0.5f);
    store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    store.SetString("1Road2_Name", "Main Street");
    // An empty string is a stored value, not a missing one; the default "x" below would show the
    // difference.
    store.SetString("Empty", "");

    EXPECT_EQ(store.GetInt("Level", -1), 7);
    EXPECT_EQ(store.GetInt("Min", -1), INT_MIN);
    EXPECT_EQ(store.GetFloat("Half", -1.0f), 0.5f);
    EXPECT_EQ(store.GetFloat("Tiny", -1.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString("1Road2_Name", "x"), "Main Street");
    EXPECT_EQ(store.GetString("Empty", "x"), "");
    EXPECT_TRUE(store.HasKey("Empty"));
}

TEST(MemorySettingsStoreTest, MissingKeyGivesTheDefaultOfEachKind) {
    MemorySettingsStore store;
    EXPECT_FALSE(store.HasKey("Money"));
    // With no default given, a miss reads as 0, 0.0f or an empty string.
    EXPECT_EQ(store.GetInt("Money"), 0);
    EXPECT_EQ(store.GetInt("VibratorEnable", 1), 1);
    EXPECT_EQ(store.GetFloat("Money"), 0.0f);
    EXPECT_EQ(store.GetFloat("Money", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Money"), "");
    EXPECT_EQ(store.GetString("Money", "none"), "none");
}

TEST(MemorySettingsStoreTest, KeysAreMatchedExactly) {
    MemorySettingsStore store;
    store.SetInt("1Road2", 3);
    // Case, a trailing space and a mere prefix each make a different key.
    EXPECT_FALSE(store.HasKey("1road2"));
    EXPECT_FALSE(store.HasKey("1Road2 "));
    EXPECT_FALSE(store.HasKey("1Road"));
    EXPECT_EQ(store.GetInt("1Road2_Name", -1), -1);
}

// A key holds one kind; reading another kind is a miss, as with any key-value prefs API.
TEST(MemorySettingsStoreTest, ReadingAnotherKindGivesTheDefault) {
    MemorySettingsStore store;
    store.SetInt("Int", 5);
    store.SetFloat("Float", 5.0f);
    store.SetString("String", "5");

    // No conversion is tried, even where it would be exact: the int 5 does not read as 5.0f, nor
    // the string "5" as 5.
    EXPECT_EQ(store.GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Int", "d"), "d");
    EXPECT_EQ(store.GetInt("Float", -1), -1);
    EXPECT_EQ(store.GetString("Float", "d"), "d");
    EXPECT_EQ(store.GetInt("String", -1), -1);
    EXPECT_EQ(store.GetFloat("String", -1.0f), -1.0f);
}

TEST(MemorySettingsStoreTest, WritingAnotherKindReplacesTheValue) {
    MemorySettingsStore store;
    store.SetString("Money", "lots");
    // A key has one value whatever its kind, so the int takes the string's place instead of
    // standing beside it.
    store.SetInt("Money", 12);
    EXPECT_EQ(store.GetInt("Money", -1), 12);
    EXPECT_EQ(store.GetString("Money", "d"), "d");

    store.SetFloat("Money", 1.5f);
    EXPECT_EQ(store.GetFloat("Money"), 1.5f);
    EXPECT_EQ(store.GetInt("Money", -1), -1);

    store.SetString("Money", "again");
    EXPECT_EQ(store.GetString("Money"), "again");
}

TEST(MemorySettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    MemorySettingsStore store;
    store.SetInt("Level", 4);
    store.SetInt("Money", 90);
    store.DeleteKey("Level");
    // Deleting a key that was never stored does nothing, and the other keys are left alone.
    store.DeleteKey("NeverStored");

    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level", -1), -1);
    EXPECT_EQ(store.GetInt("Money"), 90);

    store.SetInt("Level", 5);
    EXPECT_EQ(store.GetInt("Level"), 5);
}

TEST(MemorySettingsStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    MemorySettingsStore store;
    store.SetInt("Level", 4);
    store.SetFloat("Half", 0.5f);
    store.SetString("Name", "x");
    store.DeleteAll();

    for (const char* key : {"Level", "Half", "Name"}) EXPECT_FALSE(store.HasKey(key)) << key;
    store.SetInt("Level", 1);
    EXPECT_EQ(store.GetInt("Level"), 1);
}

// Persistent stores write exactly these records at the end of the frame, so they must describe
// the frame's net effect.
class RecordedChanges : public MemorySettingsStore {
public:
    bool DeletedAll() const { return PendingChanges().deletedAll; }
    std::vector<std::string> Deleted() const { return PendingChanges().deletedKeys; }
    // The records point at the store's own entries. Copying the keys out keeps the returned list
    // usable after the store changes again.
    std::vector<std::string> Written() const {
        std::vector<std::string> keys;
        for (const auto* entry : PendingChanges().written) keys.push_back(entry->first);
        return keys;
    }
    bool Empty() const { return PendingChanges().Empty(); }
};

using Keys = std::vector<std::string>;

TEST(MemorySettingsStoreTest, ChangesListEachWrittenKeyOnceInFirstWriteOrder) {
    RecordedChanges store;
    store.SetInt("Money", 1);
    store.SetString("Name", "a");
    store.SetInt("Money", 2);
    // Neither a second write nor a change of kind moves a key: "Money" is listed once, in the
    // place of its first write.
    store.SetFloat("Money", 3.0f);
    EXPECT_EQ(store.Written(), (Keys{"Money", "Name"}));
    EXPECT_TRUE(store.Deleted().empty());
    EXPECT_FALSE(store.DeletedAll());
}

TEST(MemorySettingsStoreTest, ChangesKeepOnlyTheDeletionOfAKeyWrittenThenDeleted) {
    RecordedChanges store;
    store.SetInt("Level", 1);
    store.SetInt("Money", 1);
    // Drops the pending write of "Level" and records the deletion in its place, because an earlier
    // frame may have left the key in persistent storage.
    store.DeleteKey("Level");
    EXPECT_EQ(store.Written(), (Keys{"Money"}));
    EXPECT_EQ(store.Deleted(), (Keys{"Level"}));

    // Written again after the deletion: the store deletes first, then writes.
    store.SetInt("Level", 2);
    // "Level" now follows "Money", since the deletion gave up its first place. The deletion stays
    // listed beside the new write.
    EXPECT_EQ(store.Written(), (Keys{"Money", "Level"}));
    EXPECT_EQ(store.Deleted(), (Keys{"Level"}));
}

TEST(MemorySettingsStoreTest, ChangesAfterDeleteAllHoldOnlyTheWipeAndLaterWrites) {
    RecordedChanges store;
    store.SetInt("Level", 1);
    store.DeleteKey("Level");
    store.SetInt("Money", 1);
    // The wipe covers everything before it, so both the recorded deletion of "Level" and the
    // pending write of "Money" are dropped. Only "Name", written afterwards, is listed.
    store.DeleteAll();
    store.SetString("Name", "fresh");
    EXPECT_TRUE(store.DeletedAll());
    EXPECT_TRUE(store.Deleted().empty());
    EXPECT_EQ(store.Written(), (Keys{"Name"}));
}

TEST(MemorySettingsStoreTest, EndFrameForgetsChangesButKeepsValues) {
    RecordedChanges store;
    store.SetInt("Money", 5);
    store.DeleteAll();
    store.SetInt("Level", 2);
    // Clears the wipe as well as the written keys. If the wipe stayed pending, the next frame's
    // records would delete "Level" again.
    store.EndFrame();
    EXPECT_TRUE(store.Empty());
    EXPECT_EQ(store.GetInt("Level"), 2);

    // A key written in an earlier frame is listed again when it changes again.
    store.SetInt("Level", 3);
    EXPECT_EQ(store.Written(), (Keys{"Level"}));
}

TEST(MemorySettingsStoreTest, DeletingAnAbsentKeyRecordsNothing) {
    RecordedChanges store;
    store.DeleteKey("NeverStored");
    // Nothing was stored under the key, so there is no change to pass on and the record stays
    // empty.
    EXPECT_TRUE(store.Empty());
}

}  // namespace
}  // namespace bt
