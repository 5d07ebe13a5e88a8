// The whole game from an empty data directory: the player bot plays levels 1 to 3 in the real
// `blacktop --headless` binary while the state of every 30th frame is logged, and each link of the
// chain from a dug chunk to a paid coin and the next level has to show in that log, in order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Samples are this many frames apart, so two events closer together than that can first show in
// the same logged state. The order checks below allow for it.
constexpr int kStateEvery = 30;

// The long run is played once for the whole suite and its log is shared by the tests, which only
// read it. The kill test starts further runs, but in a data directory of its own.
class EndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("blacktop-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The bot's run has to finish before the log is read. A failed run does not stop the suite
        // here; each test asserts on the stored status first and prints the output.
        played = Run("--bot --bot-levels 3 --data-dir " + Path("data") + " --state-every " +
                     std::to_string(kStateEvery) + " --state-log " + Path("play.jsonl") + " --bot-report " +
                     Path("bot.json"));
        log = ReadLog(Path("play.jsonl"));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // The process's status as the shell reports it: its exit code, or 128 + the signal that ended it.
    static int Run(const std::string& args) {
        // Output is appended, so Output() shows the text of all runs so far, the restarted ones
        // included.
        const std::string command = std::string(BLACKTOP_BINARY) + " --headless " + args + " >>" + Path("output.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Path(const std::string& name) { return (dir / name).string(); }
    static std::string Output() {
        std::ifstream in(Path("output.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<json> ReadLog(const std::string& path) {
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // A line that does not parse is left out instead of throwing, as a process stopped in
            // the middle of writing may leave half a line at the end.
            json state = json::parse(line, nullptr, false);
            if (!state.is_discarded()) lines.push_back(std::move(state));
        }
        return lines;
    }

    // The index of the first logged state from `from` on that shows `what`; log.size() when none does.
    static size_t First(const std::function<bool(const json&)>& what, size_t from = 0) {
        // Returning log.size() for "not found" keeps the result comparable: it is greater than
        // every real index, so EXPECT_LT against log.size() fails for an event that never shows.
        for (size_t i = from; i < log.size(); ++i)
            if (what(log[i])) return i;
        return log.size();
    }
    static int Count(const json& state, const std::string& container) {
        // A container missing from the state counts as empty, so callers need not know when it
        // first appears.
        return state["containers"].value(container, 0);
    }
    static int CashInBoxes(const json& state) {
        int coins = 0;
        // The boxes are found by a part of their name, and the pieces of all of them are added up,
        // whichever toll they belong to.
        for (const auto& [key, pieces] : state["containers"].items())
            if (key.find("Tray_Cash") != std::string::npos) coins += pieces.get<int>();
        return coins;
    }

    // The members are static because gtest builds a new fixture object for each test, while these
    // values must outlast them all.
    static inline std::filesystem::path dir;
    static inline int played = -1;
    static inline std::vector<json> log;
};

TEST_F(EndToEndTest, TheBotFinishesTheFirstThreeLevelsUnstuck) {
    ASSERT_EQ(played, 0) << Output();
    std::ifstream in(Path("bot.json"));
    const json report = json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["levels"].size(), 3u) << report.dump(2);
    for (const json& level : report["levels"]) {
        // A level that was not finished has no positive time in the report.
        EXPECT_GT(level["seconds"].get<float>(), 0.0f) << "level " << level["level"] << " not finished";
        // Only findings that say "held up" fail the test; the bot may report others.
        for (const json& finding : level["findings"])
            EXPECT_EQ(finding.get<std::string>().find("held up"), std::string::npos) << finding;
    }
    ASSERT_FALSE(log.empty());
    // Level indices start at 0, so the three levels played are 0, 1 and 2, and 3 shows that the
    // last completion also led on.
    EXPECT_EQ(log.back()["level"], 3) << "the fourth level, the first again, has loaded";
    for (const json& state : log) EXPECT_EQ(state["log"]["error"], 0) << "at frame " << state["frame"];
}

TEST_F(EndToEndTest, EachLinkOfTheChainShowsInOrderOnTheFirstLevel) {
    ASSERT_EQ(played, 0) << Output();
    const size_t end = log.size();
    // The returned lambda keeps a copy of the pointer, not of the text, which is fine for the
    // string literals passed here. A type that is not carried reads as 0.
    auto carries = [](const char* type) {
        return [type](const json& s) { return s["worker"]["carries"].value(type, 0) > 0; };
    };
    // The name is captured by value, since the returned lambda outlives the reference passed in.
    auto holds = [](const std::string& container) {
        return [container](const json& s) { return Count(s, container) > 0; };
    };
    const size_t sand = First(carries("SandBig"));
    const size_t stone = First(carries("StoneMiddle"));
    const size_t sandPad = First(holds("0Tray_InPad_SandCrusher_FactoryLine"));
    const size_t stonePad = First(holds("0Tray_InPad_StoneCrusher_FactoryLine"));
    // Whichever crusher delivers first counts. If neither ever shows a piece, both searches give
    // log.size() and the check below reports the link as missing.
    const size_t crushed = std::min(First(holds("0Stack_OutTray_SandCrusher_FactoryLine")),
                                    First(holds("0Stack_OutTray_StoneCrusher_FactoryLine")));
    const size_t asphaltOut = First(holds("0Tray_AsphaltPad_FactoryLine"));
    const size_t loaded = First(carries("Asphalt"));
    // A road counts as being painted while its type is still SandRoad but at least one coverage
    // share has dropped below 1. The type check leaves out roads already turned to asphalt.
    const size_t painting = First([](const json& s) {
        for (const json& road : s["roads"])
            if (road["type"] == "SandRoad")
                for (const json& share : road["coverage"])
                    if (share.get<float>() < 1.0f) return true;
        return false;
    });
    // From here the search looks at the first road in the list only, so paved and named speak of
    // the same road.
    const size_t paved = First([](const json& s) { return s["roads"][0]["type"] == "AsphaltRoad"; });
    const size_t named = First([](const json& s) { return s["roads"][0]["displayName"] != ""; });
    const size_t toll = First([](const json& s) { return !s["tolls"].empty(); });
    const size_t car = First([](const json& s) { return s["cars"].get<int>() > 0; });
    const size_t walkers = First([](const json& s) { return s["walkers"].get<int>() > 0; });
    const size_t buildings = First([](const json& s) { return s["buildings"].get<int>() > 0; });
    const size_t complete = First([](const json& s) { return s["gameState"] == "Complete"; });
    const size_t next = First([](const json& s) { return s["level"] == 1; });

    // First each link has to show at all. Without this check a missing one, standing at
    // log.size(), could still pass as "later" in the comparisons that follow.
    for (const auto& [index, link] : {std::pair{sand, "sand dug"}, {stone, "stone dug"}, {sandPad, "sand on its pad"},
                                     {stonePad, "stone on its pad"}, {crushed, "a crushed piece"},
                                     {asphaltOut, "asphalt on the mixer's pad"}, {loaded, "asphalt loaded"},
                                     {painting, "a road half painted"}, {paved, "the first road paved"},
                                     {named, "its name"}, {toll, "a toll unlocked"}, {car, "the first car"},
                                     {walkers, "walkers"}, {buildings, "buildings risen"}, {complete, "level complete"},
                                     {next, "the next level loaded"}})
        EXPECT_LT(index, end) << link << " never shows";
    // EXPECT_LT asks for two different samples, for steps with enough time between them; EXPECT_LE
    // also takes links that first show in the same one.
    EXPECT_LT(sand, sandPad);
    EXPECT_LT(stone, stonePad);
    // Crushed pieces move on within moments, so a sample may catch one only later.
    EXPECT_LE(std::max(sandPad, stonePad), asphaltOut);
    EXPECT_LE(asphaltOut, loaded);
    EXPECT_LT(loaded, painting);
    EXPECT_LT(painting, paved);
    EXPECT_LE(paved, named);
    EXPECT_LE(paved, toll);
    EXPECT_LE(toll, car);
    EXPECT_LE(car, walkers) << "the first car leaves the walkers";
    EXPECT_LE(car, buildings);
    EXPECT_LT(complete, next);
    // No sample before the change to the second level may show another index, so the log cannot
    // jump ahead and come back.
    for (size_t i = 0; i < next; ++i) EXPECT_EQ(log[i]["level"], 0);
}

TEST_F(EndToEndTest, CoinsCollectAndTheCashPadPaysThemUpgradesAreBoughtAndTheTutorialEnds) {
    ASSERT_EQ(played, 0) << Output();
    const size_t coins = First([](const json& s) { return CashInBoxes(s) > 0; });
    ASSERT_LT(coins, log.size()) << "no coin ever reached a toll's box";
    size_t paid = log.size();
    // A payment is recognised between two neighbouring samples: the boxes hold fewer coins and the
    // money has grown. For example, 5 coins falling to 3 while the money rises counts. Both
    // samples must be of the same level, so that a change of level, which also changes the boxes,
    // is not taken for one. The loop stops at the first match.
    for (size_t i = coins + 1; i < log.size() && paid == log.size(); ++i)
        if (CashInBoxes(log[i]) < CashInBoxes(log[i - 1]) && log[i]["money"] > log[i - 1]["money"] &&
            log[i]["level"] == log[i - 1]["level"])
            paid = i;
    EXPECT_LT(paid, log.size()) << "no cash pad ever paid a coin out into the money";
    // Both capacities must be above 1 in the same state, so this finds the moment when the later
    // of the two shows.
    const size_t upgraded = First([](const json& s) {
        return s["upgrades"]["ShovelCapacity"].get<int>() > 1 && s["upgrades"]["AsphaltCapacity"].get<int>() > 1;
    });
    EXPECT_LT(upgraded, log.size()) << "both upgrades get bought";
    // The first level's traffic starts with its last road, so the money for the tutorial's last step
    // (an upgrade) comes with the reward: it ends at the first visit to the repair shop after it.
    const size_t taught = First([](const json& s) { return s.value("tutorial", 0) == 7; });
    // Index 2 is the third level, so the tutorial has to end before that one loads.
    const size_t third = First([](const json& s) { return s["level"] == 2; });
    EXPECT_LT(taught, third) << "the tutorial ends";
    EXPECT_EQ(log[taught]["tutorial"], 7);
    // Here the default is 7: a state that leaves the field out is accepted, but any other step
    // after the end is a failure.
    for (size_t i = taught; i < log.size(); ++i) EXPECT_EQ(log[i].value("tutorial", 7), 7) << "and stays ended";
    for (size_t level = 1; level <= 3; ++level)
        EXPECT_LT(First([&](const json& s) { return s["level"] == level; }), log.size()) << "level index " << level;
}

TEST_F(EndToEndTest, AKillMidLevelLosesNothingOfTheLastFrame) {
    ASSERT_EQ(played, 0) << Output();
    // Into the second level, with a road of it paved and named: the same run again (same seed, same
    // bot) stopped dead a few frames after that state.
    const size_t midLevel = First([](const json& s) {
        if (s["level"] != 1) return false;
        for (const json& road : s["roads"])
            if (road["type"] == "AsphaltRoad" && road["displayName"] != "") return true;
        return false;
    });
    ASSERT_LT(midLevel, log.size());
    // The 7 extra frames put the kill between two regular samples: a state found at frame 3000
    // gives 3007, which is no multiple of 30.
    const int kill = log[midLevel]["frame"].get<int>() + 7;
    // The options that shape the game match the first run, and the data directory starts empty
    // again, so the frame number taken from the first log points at the same moment here.
    const int killed = Run("--bot --bot-levels 3 --data-dir " + Path("killed") + " --state-every " +
                           std::to_string(kStateEvery) + " --state-log " + Path("killed.jsonl") +
                           " --kill-after-frame " + std::to_string(kill));
    EXPECT_EQ(killed, 128 + SIGKILL) << Output();
    const std::vector<json> before = ReadLog(Path("killed.jsonl"));
    ASSERT_FALSE(before.empty());
    const json& last = before.back();
    // The last line must be the state of the killed frame itself; an older sample would make the
    // comparison below meaningless.
    ASSERT_EQ(last["frame"], kill);

    // The restart uses the killed run's data directory but no bot, and runs a single frame, so the
    // state written is as close as possible to what was loaded.
    ASSERT_EQ(Run("--frames 1 --data-dir " + Path("killed") + " --state-json " + Path("restart.json")), 0) << Output();
    std::ifstream in(Path("restart.json"));
    const json after = json::parse(in, nullptr, false);
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after["level"], last["level"]);
    EXPECT_EQ(after["money"], last["money"]);
    EXPECT_EQ(after["upgrades"], last["upgrades"]);
    EXPECT_EQ(after["tutorial"], last["tutorial"]);
    // The whole object is compared, so each container must come back with the same number of
    // pieces, and none may be added or lost.
    EXPECT_EQ(after["containers"], last["containers"]);
    // This has to be an assertion, because the loop below uses one index for both lists.
    ASSERT_EQ(after["roads"].size(), last["roads"].size());
    for (size_t i = 0; i < last["roads"].size(); ++i) {
        EXPECT_EQ(after["roads"][i]["type"], last["roads"][i]["type"]) << last["roads"][i]["name"];
        EXPECT_EQ(after["roads"][i]["displayName"], last["roads"][i]["displayName"]) << last["roads"][i]["name"];
    }
}

}  // namespace
