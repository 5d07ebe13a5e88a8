/*
 * Turns a script of JSON lines into events ordered by frame and plays them into Input. Load reads
 * the file, Parse cuts it into lines, and ParseLine checks each one and builds its event. The
 * constructor then sorts the events, and Poll walks them with a cursor that only moves forward, so
 * frames must be polled in rising order. Keys and clicks leave a pending release behind, which the
 * next Poll carries out first.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/parse/JsonText.h"
#include "platform/parse/ReadLimits.h"

namespace bt {
namespace {

using nlohmann::json;

// FindAction tries these in this order, so a line with both "click" and "key" is reported as "key"
// and "click" however it was written. The view it returns points at these literals and stays valid
// after the line is gone.
constexpr std::string_view kActions[] = {"pointer", "key", "text", "click"};

// Names and values come from the script, so a message quotes only their start.
std::string Quoted(std::string_view text) {
    return '"' + Excerpt(text) + '"';
}

std::string_view TrimStart(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Neither comment mark can start a JSON object, so no event is lost by skipping such lines.
bool IsSkipped(std::string_view line) {
    std::string_view trimmed = TrimStart(line);
    return trimmed.empty() || trimmed.starts_with("//") || trimmed.starts_with("#");
}

// Whole numbers only, and only frames that will come: the first frame is 1.
std::optional<int> ReadFrame(const json& line, std::string& problem) {
    auto found = line.find("frame");
    if (found == line.end()) {
        problem = "missing \"frame\"";
        return std::nullopt;
    }
    // A number written with a fraction, such as 3.0, is held as a float by the JSON library and is
    // refused here.
    if (!found->is_number_integer()) {
        problem = "\"frame\" must be a whole number, not " + JsonExcerpt(*found);
        return std::nullopt;
    }
    // Compared in the type the library stored it in, before it is narrowed to int: 4294967297
    // would otherwise be cut down to 1 and pass as a valid frame.
    bool inRange = found->is_number_unsigned()
                       ? found->get<std::uint64_t>() >= 1 && found->get<std::uint64_t>() <= INT_MAX
                       : found->get<std::int64_t>() >= 1 && found->get<std::int64_t>() <= INT_MAX;
    if (!inRange) {
        problem = "\"frame\" must be from 1 to " + std::to_string(INT_MAX) + ", not " + JsonExcerpt(*found);
        return std::nullopt;
    }
    return found->get<int>();
}

// The one action field of the line; empty when there are none or several.
std::string_view FindAction(const json& line, std::string& problem) {
    std::string_view action;
    for (std::string_view name : kActions) {
        if (!line.contains(name)) continue;
        if (!action.empty()) {
            problem = "more than one action: " + Quoted(action) + " and " + Quoted(name);
            return {};
        }
        action = name;
    }
    if (action.empty()) problem = "no action: expected \"pointer\", \"key\", \"text\" or \"click\"";
    return action;
}

std::optional<std::string> ReadString(const json& line, std::string_view field, std::string& problem) {
    // The field must exist, because reading a missing key of a const object is undefined;
    // FindAction has already found it.
    const json& value = line[field];
    if (!value.is_string()) {
        problem = Quoted(field) + " must be a string, not " + JsonExcerpt(value);
        return std::nullopt;
    }
    return value.get<std::string>();
}

// Both coordinates or neither; position is set only when both are there and are numbers.
bool ReadPosition(const json& line, std::optional<Vector2>& position, std::string& problem) {
    bool hasX = line.contains("x");
    bool hasY = line.contains("y");
    if (!hasX && !hasY) return true;
    if (hasX != hasY) {
        // Names the absent one: a line with only "x" is told that "y" is missing.
        problem = Quoted(hasX ? "y" : "x") + " is missing";
        return false;
    }
    float xy[2];
    for (int i = 0; i < 2; ++i) {
        const char* axis = i == 0 ? "x" : "y";
        const std::optional<float> value = FiniteFloat(line[axis]);
        if (!value || std::fabs(*value) > kMaxPointerCoordinate) {
            problem = Quoted(axis) + " must be a number from -1e6 to 1e6, not " + JsonExcerpt(line[axis]);
            return false;
        }
        xy[i] = *value;
    }
    position = Vector2{xy[0], xy[1]};
    return true;
}

}  // namespace

std::optional<ScriptedInputSource> ScriptedInputSource::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // The path is the caller's own, not the script's: said whole.
        Log::Error("Scripted input: cannot read \"" + path + "\"");
        return std::nullopt;
    }
    // The extra brackets around the first argument keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(text, path);
}

ScriptedInputSource ScriptedInputSource::Parse(std::string_view text, std::string sourceName) {
    // A byte order mark at the front would become part of the first line and spoil its JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Event> events;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before any line is skipped, so the number in a message matches what a text
        // editor shows.
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline and then takes all that is left; a newline at the very
        // end does not add an empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (IsSkipped(line)) continue;

        std::string problem;
        std::optional<Event> event = ParseLine(line, problem);
        if (!event) {
            Log::Error(sourceName + ":" + std::to_string(lineNumber) + ": " + problem);
            continue;
        }
        // Kept for Play, which can find out only then that a click has no control to go to.
        event->line = lineNumber;
        events.push_back(std::move(*event));
    }
    return ScriptedInputSource(std::move(sourceName), std::move(events));
}

// Checks the frame, then the action, then its value, and stops at the first problem, so a line
// with a bad frame and a bad key name reports only the frame.
std::optional<ScriptedInputSource::Event> ScriptedInputSource::ParseLine(std::string_view text,
                                                                         std::string& problem) {
    json line = ParseJsonText(text, problem);
    if (line.is_discarded()) return std::nullopt;
    if (!line.is_object()) {
        problem = "expected a JSON object, not " + JsonExcerpt(line);
        return std::nullopt;
    }
    Event event;
    std::optional<int> frame = ReadFrame(line, problem);
    if (!frame) return std::nullopt;
    event.frame = *frame;

    std::string_view action = FindAction(line, problem);
    if (action.empty()) return std::nullopt;
    std::optional<std::string> value = ReadString(line, action, problem);
    if (!value) return std::nullopt;

    if (action == "pointer") {
        if (*value == "down") {
            event.action = Action::PointerDown;
        } else if (*value == "move") {
            event.action = Action::PointerMove;
        } else if (*value == "up") {
            event.action = Action::PointerUp;
        } else {
            problem = "unknown pointer action " + Quoted(*value) + ": expected \"down\", \"move\" or \"up\"";
            return std::nullopt;
        }
        if (!ReadPosition(line, event.position, problem)) return std::nullopt;
        // Play reads the position of a down or move without testing it, so an event without one
        // must not get past here.
        if (!event.position && event.action != Action::PointerUp) {
            problem = "pointer " + *value + " needs \"x\" and \"y\"";
            return std::nullopt;
        }
    } else if (action == "key") {
        std::optional<Key> key = KeyFromName(*value);
        if (!key) {
            problem = "unknown key name " + Quoted(*value);
            return std::nullopt;
        }
        event.action = Action::Key;
        event.key = *key;
    } else if (action == "text") {
        event.action = Action::Text;
        event.text = std::move(*value);
    } else {
        if (value->empty()) {
            problem = "\"click\" needs the path of a control";
            return std::nullopt;
        }
        event.action = Action::Click;
        event.text = std::move(*value);
    }
    return event;
}

ScriptedInputSource::ScriptedInputSource(std::string sourceName, std::vector<Event> events)
    : sourceName(std::move(sourceName)), events(std::move(events)) {
    // The sort is stable so that events of one frame keep their script order: frames 5, 3, 5
    // become 3, 5, 5 with the earlier 5 still first. The parameter of the same name hides the
    // member and has been moved from, hence "this->" throughout.
    std::stable_sort(this->events.begin(), this->events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    // As many releases as presses in the busiest frame, so playing never grows the list.
    size_t busiest = 0;
    // Each pass takes one run of equal frames, which the sort has put side by side. Two keys in
    // frame 4 and two keys and a click in frame 9 give runs of 2 and 3, so room for 3 is reserved.
    for (size_t first = 0; first < this->events.size();) {
        size_t last = first;
        size_t presses = 0;
        for (; last < this->events.size() && this->events[last].frame == this->events[first].frame; ++last)
            if (this->events[last].action == Action::Key || this->events[last].action == Action::Click)
                ++presses;
        busiest = std::max(busiest, presses);
        first = last;
    }
    releases.reserve(busiest);
}

void ScriptedInputSource::Poll(int frame, Input& input) {
    // Releases go before new events. A key scripted for frames 5 and 6 is let go and pressed again
    // in frame 6; the other way round, Input would drop the second press because the key is still
    // held.
    for (const Release& release : releases) {
        if (release.key)
            input.KeyRelease(*release.key);
        else
            input.PointerRelease();
    }
    // Emptied before playing, since Play fills the list again for the next Poll. Clearing keeps
    // the reserved room.
    releases.clear();
    while (next < events.size() && events[next].frame <= frame) Play(events[next++], input);
}

void ScriptedInputSource::Play(const Event& event, Input& input) {
    switch (event.action) {
        case Action::PointerDown:
            input.PointerPress(*event.position);
            break;
        case Action::PointerMove:
            input.PointerMove(*event.position);
            break;
        case Action::PointerUp:
            // Moves first, so the release happens at the given place. Without a position it
            // happens wherever the pointer already is.
            if (event.position) input.PointerMove(*event.position);
            input.PointerRelease();
            break;
        case Action::Key:
            input.KeyPress(event.key);
            // Added even if the key was already held; a second release of the same key is then
            // ignored by Input.
            releases.push_back({event.key});
            break;
        case Action::Text:
            input.TypeText(event.text);
            break;
        case Action::Click: {
            // Asked when the event plays rather than when the script loads, so the control only
            // has to exist by that frame. With no resolver set, a click ends in the warning below.
            std::optional<Vector2> centre = clickResolver ? clickResolver(event.text) : std::nullopt;
            if (!centre) {
                Log::Warning(sourceName + ":" + std::to_string(event.line) + ": no control at " +
                             Quoted(event.text));
                break;
            }
            input.PointerPress(*centre);
            // An empty key stands for the pointer. A click that found no control leaves before
            // this and owes no release.
            releases.push_back({std::nullopt});
            break;
        }
    }
}

}  // namespace bt
