// The stored settings' one JSON text, as the browser's storage keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/backend/web/SettingsCodec.h"
#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

using bt::MemorySettingsStore;

// Covers values that a careless text form would lose: both ends of the int range, floats that need
// enough digits to compare equal, one below the smallest normal float, and NaN and infinity, which
// JSON numbers cannot express. The string needs escapes and holds multi-byte characters, and an
// empty key is still a key.
TEST(SettingsCodecTest, EveryKindComesBackExactly) {
    MemorySettingsStore written;
    written.SetInt("money", 2147483647);
    written.SetInt("debt", -2147483647 - 1);
    written.SetFloat("speed", 0.1f);
    written.SetFloat("tiny", 1.0e-38f);
    written.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    written.SetFloat("inf", -std::numeric_limits<float>::infinity());
    written.SetString("Road1", "Main \"Street\"\\\n\t大街");
    written.SetString("", "empty key");
    std::string text;
    bt::web::EncodeSettings(written, text);

    MemorySettingsStore read;
    std::string problem;
    ASSERT_TRUE(bt::web::DecodeSettings(text, "test", read, problem)) << problem << "\n" << text;
    EXPECT_EQ(read.GetInt("money"), 2147483647);
    EXPECT_EQ(read.GetInt("debt"), -2147483647 - 1);
    EXPECT_EQ(read.GetFloat("speed"), 0.1f);
    EXPECT_EQ(read.GetFloat("tiny"), 1.0e-38f);
    // NaN never equals itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(read.GetFloat("nan")));
    EXPECT_EQ(read.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(read.GetString("Road1"), "Main \"Street\"\\\n\t大街");
    EXPECT_EQ(read.GetString(""), "empty key");
}

// Each text breaks one demand: valid JSON, an object at the top, a version that is the number 1,
// and settings held as an object. The value stored beforehand shows that a refusal neither clears
// nor overwrites.
TEST(SettingsCodecTest, TextThatIsNotStoredSettingsIsRefusedWholeAndLeavesTheStoreAlone) {
    const char* garbage[] = {
        "",
        "{not json",
        "[1, 2]",
        "{\"settings\": {}}",
        "{\"version\": 2, \"settings\": {}}",
        "{\"version\": \"1\", \"settings\": {}}",
        "{\"version\": 1, \"settings\": [[\"money\", 0, 5]]}",
        "\xff\xfe garbage",
    };
    for (const char* text : garbage) {
        MemorySettingsStore store;
        store.SetInt("kept", 7);
        std::string problem;
        EXPECT_FALSE(bt::web::DecodeSettings(text, "test", store, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
        EXPECT_EQ(store.GetInt("kept"), 7);
    }
}

TEST(SettingsCodecTest, StoredTextNestedTooDeepIsRefusedWholeAndSaysSo) {
    MemorySettingsStore store;
    std::string problem;
    // The brackets sit inside one setting's value, yet the whole text is refused instead of that
    // entry being skipped. Their number would exhaust the stack of a reader that recursed without
    // a limit.
    const std::string deep = R"({"version": 1, "settings": {"a": [2, )" + std::string(100000, '[') +
                             std::string(100000, ']') + "]}}";
    EXPECT_FALSE(bt::web::DecodeSettings(deep, "test", store, problem));
    EXPECT_EQ(problem, "nested deeper than 64 levels at line 1");
}

// An entry is a pair of kind and value, where 0 holds an int and 2 a string. A bad entry costs
// only itself, and decoding still succeeds.
TEST(SettingsCodecTest, AnUnreadableValueIsSkippedByNameAndTheRestIsRead) {
    bt::MemoryLogSink log;
    MemorySettingsStore store;
    std::string problem;
    // 4294967296 is 2^32, which becomes 0 if cut to 32 bits. "huge" would then read as 0 and
    // "wide" as an int of 1, so both must be range-checked before narrowing.
    ASSERT_TRUE(bt::web::DecodeSettings(
        R"({"version": 1, "settings": {"money": [0, 50], "bad": [0, "x"], "huge": [0, 4294967296],
            "kind": [7, 1], "short": [2], "name": [2, "Elm"], "wide": [4294967296, 1]}})",
        "browser storage \"blacktop.settings\"", store, problem));
    EXPECT_EQ(store.GetInt("money"), 50);
    EXPECT_EQ(store.GetString("name"), "Elm");
    for (const char* skipped : {"bad", "huge", "kind", "short", "wide"}) {
        EXPECT_FALSE(store.HasKey(skipped)) << skipped;
        // The log line joins the source name passed to the decoder with the path of the skipped
        // entry.
        EXPECT_TRUE(log.Contains(std::string("browser storage \"blacktop.settings\": settings/") + skipped))
            << skipped;
    }
}

}  // namespace
