/*
 * Checks how a script with one JSON object per line becomes input at given frames. Parsing turns
 * good lines into events and logs bad ones with the script's name and line number; polling with a
 * frame number then applies the due events to an Input. Player ties the two together frame by
 * frame, and the tests read the outcome from the Input or from a log sink. The sink has to exist
 * before the call whose messages it should catch.
 */
#include "platform/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "tests/fixtures/TestFiles.h"

namespace bt {
namespace {

// Plays a script frame by frame the way the runner does.
struct Player {
    // The second argument is the name put at the head of messages, as in "test.jsonl:2: ".
    explicit Player(std::string_view script) : source(ScriptedInputSource::Parse(script, "test.jsonl")) {}
    // Plays up to and including the given frame and then stops, so that frame's state can be read.
    // Frames count from 1, and asking for an earlier frame does nothing, since played is not wound
    // back.
    void PlayTo(int frame) {
        while (played < frame) {
            // This comes before Poll because it clears the last frame's edges and text; the other
            // way round it would wipe the events just applied.
            input.BeginFrame();
            source.Poll(++played, input);
        }
    }
    Input input;
    ScriptedInputSource source;
    int played = 0;
};

TEST(ScriptedInputSourceTest, GoodLinesEachBecomeOneEvent) {
    // Among these are the edges of what is accepted: an up with or without a position, an empty
    // text, an unknown extra field, fractional and negative coordinates, and blanks around the
    // object.
    const std::string_view lines[] = {
        R"({"frame": 10, "pointer": "down", "x": 540, "y": 700})",
        R"({"frame": 11, "pointer": "move", "x": 600.5, "y": -3})",
        R"({"frame": 60, "pointer": "up"})",
        R"({"frame": 60, "pointer": "up", "x": 1, "y": 2})",
        R"({"frame": 5, "key": "1"})",
        R"({"frame": 5, "key": "Escape", "note": "other fields are ignored"})",
        R"({"frame": 90, "text": "Main Street"})",
        R"({"frame": 90, "text": ""})",
        R"({"frame": 95, "click": "[UI]/Main/RoadNamespace/NameBtn"})",
        R"(  {"frame": 1, "key": "a"}  )",
    };
    for (std::string_view line : lines) {
        SCOPED_TRACE(std::string(line));
        MemoryLogSink log;
        EXPECT_EQ(ScriptedInputSource::Parse(line, "test.jsonl").EventCount(), 1);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(ScriptedInputSourceTest, BadLineIsReportedOnceWithItsLineNumberAndSkipped) {
    struct Case {
        std::string_view line;
        std::string_view message;
    };
    // A message may be just a part of the logged text, so some rows give the full reason and
    // others a piece of it. The frame has to fit an int: 3000000000 is above 2147483647, and 2.5
    // is refused, not rounded.
    const Case cases[] = {
        {R"({"frame": 3, "pointer": "down")", "not valid JSON"},
        {"frame 3 pointer down", "not valid JSON"},
        {R"([3, "down"])", "expected a JSON object"},
        {R"({"pointer": "up"})", "missing \"frame\""},
        {R"({"frame": -2, "pointer": "up"})", "\"frame\" must be from 1 to 2147483647, not -2"},
        {R"({"frame": 0, "pointer": "up"})", "\"frame\" must be from 1"},
        {R"({"frame": 3000000000, "pointer": "up"})", "\"frame\" must be from 1"},
        {R"({"frame": 2.5, "pointer": "up"})", "\"frame\" must be a whole number, not 2.5"},
        {R"({"frame": "4", "pointer": "up"})", "\"frame\" must be a whole number, not \"4\""},
        {R"({"frame": 3})", "no action"},
        {R"({"frame": 3, "tap": "x"})", "no action"},
        {R"({"frame": 3, "key": "a", "text": "a"})", "more than one action: \"key\" and \"text\""},
        {R"({"frame": 3, "pointer": "press", "x": 1, "y": 1})", "unknown pointer action \"press\""},
        {R"({"frame": 3, "pointer": 1})", "\"pointer\" must be a string, not 1"},
        {R"({"frame": 3, "pointer": "down"})", "pointer down needs \"x\" and \"y\""},
        {R"({"frame": 3, "pointer": "move", "x": 5})", "\"y\" is missing"},
        {R"({"frame": 3, "pointer": "up", "y": 5})", "\"x\" is missing"},
        {R"({"frame": 3, "pointer": "down", "x": "5", "y": 5})", "\"x\" must be a number from -1e6 to 1e6, not \"5\""},
        {R"({"frame": 3, "pointer": "down", "x": 1e39, "y": 5})", "\"x\" must be a number from -1e6 to 1e6, not 1e+39"},
        {R"({"frame": 3, "pointer": "move", "x": 5, "y": -1e300})", "\"y\" must be a number from -1e6 to 1e6, not -1e+300"},
        {R"({"frame": 3, "pointer": "up", "x": 2e6, "y": 5})", "\"x\" must be a number from -1e6 to 1e6, not 2000000"},
        {R"({"frame": 3, "key": "banana"})", "unknown key name \"banana\""},
        {R"({"frame": 3, "key": 1})", "\"key\" must be a string, not 1"},
        {R"({"frame": 3, "text": null})", "\"text\" must be a string, not null"},
        {R"({"frame": 3, "click": ""})", "\"click\" needs the path of a control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        MemoryLogSink log;
        // The bad line sits between two good ones, which shows two things at once: both neighbours
        // survive, giving 2 events, and the number in the message is the line's place in the
        // script, 2.
        std::string script =
            "{\"frame\": 1, \"key\": \"a\"}\n" + std::string(c.line) + "\n{\"frame\": 2, \"key\": \"b\"}";
        auto source = ScriptedInputSource::Parse(script, "test.jsonl");
        EXPECT_EQ(source.EventCount(), 2);
        // A press that lacks both x and y still gives one message, not two.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Lines()[0].text.starts_with("test.jsonl:2: ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0].text;
    }
}

TEST(ScriptedInputSourceTest, DeepOrHugeLinesAreRefusedWithAShortMessage) {
    // The brackets are balanced, so the trouble is depth alone. A parser that calls itself for
    // each level could run out of stack on 60000 of them, which is why a limit refuses the text.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    const std::string huge(1 << 20, 'k');
    struct Case {
        std::string line;
        std::string_view message;
    };
    // A value of a megabyte shows whether messages quote their input whole. The rows place it as a
    // key name, inside a value of the wrong type and outside any object, since these lead to
    // different messages.
    const Case cases[] = {
        {R"({"frame": 3, "text": )" + deep + "}", "nested deeper than 64 levels at line 1"},
        {deep, "nested deeper than 64 levels"},
        {R"({"frame": 3, "key": ")" + huge + "\"}", "unknown key name \"kkkk"},
        {R"({"frame": 3, "text": [")" + huge + "\"]}", "\"text\" must be a string, not [\"kkkk"},
        {"[\"" + huge + "\"]", "expected a JSON object, not [\"kkkk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        MemoryLogSink log;
        auto source = ScriptedInputSource::Parse(c.line + "\n" + c.line + "\n{\"frame\": 2, \"key\": \"b\"}", "deep.jsonl");
        EXPECT_EQ(source.EventCount(), 1);
        ASSERT_EQ(log.Lines().size(), 2u);
        for (const auto& line : log.Lines()) {
            EXPECT_TRUE(line.text.find(c.message) != std::string::npos) << line.text.substr(0, 200);
            // The limit covers the script's name, the line number and the quoted value together.
            EXPECT_LT(line.text.size(), 200u);
        }
    }
}

TEST(ScriptedInputSourceTest, BlankAndCommentLinesAreSkippedButStillCounted) {
    MemoryLogSink log;
    auto source = ScriptedInputSource::Parse(
        "// a comment\r\n"
        "\n"
        "   # another\r\n"
        "  \t\n"
        "{\"frame\": 1, \"key\": \"a\"}\r\n"
        "oops\n",
        "walk.jsonl");
    EXPECT_EQ(source.EventCount(), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "walk.jsonl:6: not valid JSON");
}

TEST(ScriptedInputSourceTest, PointerDownMoveUpPlayAtTheirFrames) {
    // The up for frame 60 is written first, so the order of the lines is not the order of play:
    // the frame numbers decide.
    Player player(R"({"frame": 60, "pointer": "up"}
{"frame": 10, "pointer": "down", "x": 540, "y": 700}
{"frame": 11, "pointer": "move", "x": 600, "y": 820})");
    player.PlayTo(9);
    EXPECT_FALSE(player.input.PointerHeld());

    player.PlayTo(10);
    EXPECT_TRUE(player.input.PointerWentDown());
    EXPECT_EQ(player.input.PointerPosition(), (Vector2{540, 700}));

    player.PlayTo(11);
    EXPECT_TRUE(player.input.PointerHeld());
    EXPECT_FALSE(player.input.PointerWentDown());
    EXPECT_EQ(player.input.PointerPosition(), (Vector2{600, 820}));
    EXPECT_EQ(player.input.GetTouch(0).phase, TouchPhase::Moved);

    // No event falls between frames 11 and 60, and the hold has to last through the empty frames.
    player.PlayTo(59);
    EXPECT_TRUE(player.input.PointerHeld());
    player.PlayTo(60);
    EXPECT_TRUE(player.input.PointerWentUp());
    EXPECT_FALSE(player.input.PointerHeld());
}

TEST(ScriptedInputSourceTest, EventsOfOneFrameApplyInFileOrder) {
    // Ordering by frame has to keep lines of equal frame as written. In frame 3 the pointer moves
    // to (9, 9), lets go at (5, 6) and then moves on to (7, 8).
    Player player(R"({"frame": 3, "pointer": "move", "x": 9, "y": 9}
{"frame": 2, "pointer": "down", "x": 1, "y": 1}
{"frame": 3, "pointer": "up", "x": 5, "y": 6}
{"frame": 3, "pointer": "move", "x": 7, "y": 8})");
    player.PlayTo(3);
    EXPECT_TRUE(player.input.PointerWentUp());
    EXPECT_EQ(player.input.GetTouch(0).position, (Vector2{5, 6}));  // where the release happened
    // The pointer goes on hovering after the release, but the ended touch keeps its place.
    EXPECT_EQ(player.input.PointerPosition(), (Vector2{7, 8}));
}

TEST(ScriptedInputSourceTest, KeyGoesDownInItsFrameAndUpInTheNext) {
    // No line releases a key: the source lets go of it by itself in the frame after the press.
    Player player(R"({"frame": 5, "key": "1"}
{"frame": 6, "key": "2"}
{"frame": 7, "key": "2"})");
    player.PlayTo(5);
    EXPECT_TRUE(player.input.GetKeyDown(Key::Alpha1));
    player.PlayTo(6);
    EXPECT_TRUE(player.input.GetKeyUp(Key::Alpha1));
    EXPECT_FALSE(player.input.GetKey(Key::Alpha1));
    EXPECT_TRUE(player.input.GetKeyDown(Key::Alpha2));
    // Pressed again in the next frame: the release of the last one comes first.
    player.PlayTo(7);
    // The two events are the release of frame 6's press and then the press of frame 7. In the
    // other order the press would be taken for a repeat of a held key and dropped, and the release
    // would leave the key up.
    ASSERT_EQ(player.input.KeyEvents().size(), 2u);
    EXPECT_FALSE(player.input.KeyEvents()[0].down);
    EXPECT_TRUE(player.input.KeyEvents()[1].down);
    EXPECT_TRUE(player.input.GetKey(Key::Alpha2));
    player.PlayTo(8);
    EXPECT_FALSE(player.input.GetKey(Key::Alpha2));
}

TEST(ScriptedInputSourceTest, TextIsTypedInItsFrameOnly) {
    Player player(R"({"frame": 90, "text": "Main "}
{"frame": 90, "text": "Street"})");
    player.PlayTo(89);
    EXPECT_EQ(player.input.TypedText(), "");
    player.PlayTo(90);
    // Two texts for one frame are joined in file order.
    EXPECT_EQ(player.input.TypedText(), "Main Street");
    player.PlayTo(91);
    EXPECT_EQ(player.input.TypedText(), "");
}

TEST(ScriptedInputSourceTest, EventsOfASkippedFramePlayAtTheNextPoll) {
    Input input;
    auto source = ScriptedInputSource::Parse(R"({"frame": 3, "key": "a"})", "test.jsonl");
    input.BeginFrame();
    // The first poll is for frame 5, past the event's frame 3. Events due before the polled frame
    // are still played, so a jump in frame numbers does not lose them.
    source.Poll(5, input);
    EXPECT_TRUE(input.GetKeyDown(Key::A));
}

TEST(ScriptedInputSourceTest, ClickPressesAtTheControlCentreAndReleasesNextFrame) {
    Player player(R"({"frame": 95, "click": "[UI]/Main/RoadNamespace/NameBtn"})");
    std::string asked;
    // The script names a control by its path, and this function supplies the point to press. It
    // writes to asked by reference, so asked has to live as long as the source may call it.
    player.source.SetClickResolver([&asked](std::string_view path) -> std::optional<Vector2> {
        asked = path;
        return Vector2{320, 1500};
    });
    player.PlayTo(95);
    EXPECT_EQ(asked, "[UI]/Main/RoadNamespace/NameBtn");
    EXPECT_TRUE(player.input.PointerWentDown());
    EXPECT_EQ(player.input.PointerPosition(), (Vector2{320, 1500}));
    // The script has no up: a click brings its own release one frame later, so the press and the
    // release are seen in separate frames.
    player.PlayTo(96);
    EXPECT_TRUE(player.input.PointerWentUp());
    EXPECT_FALSE(player.input.PointerHeld());
    EXPECT_EQ(player.input.PointerPosition(), (Vector2{320, 1500}));
}

TEST(ScriptedInputSourceTest, UnresolvedClickWarnsWhenItsFrameComesAndPressesNothing) {
    const char* script = R"({"frame": 2, "pointer": "down", "x": 10, "y": 10}
// held since frame 2; the failed click must not let go of it
{"frame": 4, "click": "[UI]/Missing"})";
    for (bool withResolver : {false, true}) {
        SCOPED_TRACE(withResolver ? "resolver finds nothing" : "no resolver");
        MemoryLogSink log;
        Player player(script);
        if (withResolver) player.source.SetClickResolver([](std::string_view) { return std::nullopt; });
        player.PlayTo(3);
        // Parsing and frames 1 to 3 are silent: the path is looked up when its frame is reached,
        // so a control may come into being after the script is parsed.
        EXPECT_TRUE(log.Lines().empty());
        player.PlayTo(4);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, "test.jsonl:3: no control at \"[UI]/Missing\"");
        EXPECT_EQ(player.input.PointerPosition(), (Vector2{10, 10}));
        player.PlayTo(5);
        // A click that found nothing must not plan a release either, or frame 5 would let go of
        // the pointer held since frame 2.
        EXPECT_TRUE(player.input.PointerHeld());
        EXPECT_FALSE(player.input.PointerWentUp());
    }
}

TEST(ScriptedInputSourceTest, LoadReadsAFileAndNamesItInMessages) {
    std::string path = FreshTempPath("scripted_input_load.jsonl");
    {
        // The inner block closes the stream, so the text is written out before Load reads it.
        // Binary mode keeps the line ends as given.
        std::ofstream file(path, std::ios::binary);
        file << "{\"frame\": 1, \"key\": \"space\"}\n{\"frame\": 2}\n";
    }
    MemoryLogSink log;
    auto source = ScriptedInputSource::Load(path);
    ASSERT_TRUE(source.has_value());
    // A bad line does not spoil the load: the good line counts, and the message carries the path
    // given to Load.
    EXPECT_EQ(source->EventCount(), 1);
    EXPECT_TRUE(log.Contains(path + ":2: no action"));
}

TEST(ScriptedInputSourceTest, LoadOfAMissingFileLogsItsPathAndGivesNothing) {
    MemoryLogSink log;
    std::string path = testing::TempDir() + "no_such_dir/none.jsonl";
    // The folder does not exist, so the file cannot be opened. The caller learns of it from the
    // empty optional, and the log names the path.
    EXPECT_FALSE(ScriptedInputSource::Load(path).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
}

}  // namespace
}  // namespace bt
