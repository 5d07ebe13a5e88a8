#pragma once
// Plays input from a script of JSON lines, one event per line, for headless runs and tests:
//   {"frame": 10, "pointer": "down", "x": 540, "y": 700}   also "move"; "up" takes an optional x and y
//   {"frame": 5, "key": "1"}                                down in that frame, up in the next
//   {"frame": 90, "text": "Main Street"}                    typed into the focused field
//   {"frame": 95, "click": "[UI]/Main/NameBtn"}             press at the control's centre, release next frame
// Blank lines and lines starting with "//" or "#" are skipped; other fields are ignored. A bad line is
// logged as an error with its line number and skipped, and the rest still plays.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/IInputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace bt {

class ScriptedInputSource final : public IInputSource {
public:
    // Gives the screen centre of a control by its scene path, or nothing if there is none.
    using ClickResolver = std::function<std::optional<Vector2>(std::string_view path)>;

    // An unreadable file is logged and gives nothing.
    static std::optional<ScriptedInputSource> Load(const std::string& path);
    // sourceName starts every message about a bad line.
    static ScriptedInputSource Parse(std::string_view text, std::string sourceName);

    void SetClickResolver(ClickResolver resolver) { clickResolver = std::move(resolver); }
    // Lines that became events.
    int EventCount() const { return static_cast<int>(events.size()); }

    // Events of earlier frames not yet played (a frame skipped) play now, before this frame's own.
    void Poll(int frame, Input& input) override;

private:
    enum class Action { PointerDown, PointerMove, PointerUp, Key, Text, Click };

    struct Event {
        int frame = 0;
        int line = 0;
        Action action = Action::PointerDown;
        std::optional<Vector2> position;
        Key key = Key::Alpha0;
        std::string text;  // typed text, or the path of a click
    };

    // A key or click pressed in one frame lets go at the start of the next.
    struct Release {
        std::optional<Key> key;  // nothing: the pointer
    };

    ScriptedInputSource(std::string sourceName, std::vector<Event> events);
    // Nothing and a description in problem when the line is bad.
    static std::optional<Event> ParseLine(std::string_view line, std::string& problem);
    void Play(const Event& event, Input& input);

    std::string sourceName;
    std::vector<Event> events;
    size_t next = 0;
    std::vector<Release> releases;
    ClickResolver clickResolver;
};

}  // namespace bt
