/*
 * Passes log lines to the registered sinks and holds back warnings and errors that keep coming.
 * Log::Write counts the line, then looks it up in a small table of recent ones: a new line goes to
 * every sink, a repeat only to sinks that take every line. The others get a summary when the count
 * reaches a milestone, when the line loses its place in the table, or on FlushRepeats. Sinks,
 * counts and table live in one shared state that takes no lock, so calls from several threads must
 * not overlap.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

namespace bt {
namespace {

// A warning or error lately shown, and how often it came again since.
struct RepeatedLine {
    size_t hash = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
    int repeats = 0;  // since the line was shown
    int said = 0;     // of those, already written as a count
    // A value of LogState::seen, not a clock time: it only orders the lines by how lately they
    // came.
    std::uint64_t lastSeen = 0;
    bool used = false;
};

// Enough for the distinct faults of one broken scene; the least recently seen gives way.
constexpr size_t kRepeatedLines = 32;
// A count is written when the repeats reach these: a line every frame for an hour makes five.
constexpr int kFirstCountAt = 1000;

struct LogState {
    std::vector<ILogSink*> sinks;
    LogCounts counts;
    std::array<RepeatedLine, kRepeatedLines> repeated;
    std::uint64_t seen = 0;
};

// Built on first use, so logging already works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

struct TerminalColour {
    const char* hex;
    const char* code;
};

// The five colours the game logs in, plus the plain fallback.
constexpr TerminalColour kTerminalColours[] = {
    {"FF0000", "\x1b[31m"}, {"00FF00", "\x1b[32m"}, {"FFEB04", "\x1b[33m"},
    {"00FFFF", "\x1b[36m"}, {"FF00FF", "\x1b[35m"},
};

const char* TerminalCodeFor(std::string_view value) {
    if (!value.empty() && value.front() == '#') value.remove_prefix(1);
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"red", "\x1b[31m"}, {"green", "\x1b[32m"}, {"yellow", "\x1b[33m"},
        {"cyan", "\x1b[36m"}, {"magenta", "\x1b[35m"}, {"blue", "\x1b[34m"},
    };
    for (const auto& [name, code] : kNames)
        if (value == name) return code;
    // Only the first six digits count, so a colour with an alpha part, such as FF0000FF, still
    // matches red. The digits are compared as written, so lower-case ones end up at the bold
    // fallback.
    for (const auto& colour : kTerminalColours)
        if (value.size() >= 6 && value.substr(0, 6) == colour.hex) return colour.code;
    return "\x1b[1m";
}

// Walks markup tags of the form <tag=value> and </tag>; other text passes through.
template <typename OnTag>
std::string RewriteTags(std::string_view text, OnTag onTag) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A "<" that is never closed is ordinary text and is copied like the rest.
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool closing = !tag.empty() && tag.front() == '/';
                std::string_view body = closing ? tag.substr(1) : tag;
                // For a tag reading color=red the name is "color" and the value "red"; a closing
                // tag has an empty value. Tags with other names are left in the text as they are.
                std::string_view name = body.substr(0, body.find('='));
                if (name == "color" || name == "size") {
                    std::string_view value =
                        closing || body.find('=') == std::string_view::npos ? "" : body.substr(name.size() + 1);
                    onTag(out, name, value, closing);
                    // The tag itself is not copied, so whatever should stand in its place has to
                    // be appended by onTag.
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

namespace {

// A sink may remove itself while writing, so sinks are walked by index.
void ToCountingSinks(LogLevel level, std::string_view text) {
    auto& sinks = State().sinks;
    for (size_t i = 0; i < sinks.size(); ++i)
        if (!sinks[i]->TakesEveryLine()) sinks[i]->Write(level, text);
}

// Writes the repeats of line not yet said.
void SayRepeats(RepeatedLine& line) {
    if (line.repeats == line.said) return;
    // Set before writing, so a flush set off by a sink during the write does not say the same
    // count again. The count is the total: after the summary at 1000, a flush three repeats later
    // says 1003.
    line.said = line.repeats;
    ToCountingSinks(line.level, line.text + " ... repeated " + std::to_string(line.repeats) +
                                    (line.repeats == 1 ? " time" : " times"));
}

bool IsCountAt(int repeats) {
    // Milestones are 1000, 10000 and so on. The step after 1000000000 no longer fits an int, hence
    // the wider type.
    for (long long at = kFirstCountAt; at <= repeats; at *= 10)
        if (at == repeats) return true;
    return false;
}

// True when text is a repeat, now counted; else it takes the place of the line least lately seen.
bool CountedAsRepeat(LogLevel level, std::string_view text) {
    LogState& state = State();
    const size_t hash = std::hash<std::string_view>{}(text);
    RepeatedLine* oldest = &state.repeated.front();
    ++state.seen;
    for (RepeatedLine& line : state.repeated) {
        // The hash rules out most lines cheaply, but the text is compared as well because
        // different texts can share a hash.
        if (line.used && line.hash == hash && line.level == level && line.text == text) {
            line.lastSeen = state.seen;
            // Stops at the largest int instead of overflowing.
            if (line.repeats < std::numeric_limits<int>::max()) ++line.repeats;
            if (IsCountAt(line.repeats)) SayRepeats(line);
            return true;
        }
        // A free slot beats any used one; among used slots the smallest lastSeen wins.
        if (oldest->used && (!line.used || line.lastSeen < oldest->lastSeen)) oldest = &line;
    }
    // The line losing its slot has its count written now, before it is overwritten, so the count
    // comes ahead of the new line in the output.
    if (oldest->used) SayRepeats(*oldest);
    oldest->used = true;
    oldest->hash = hash;
    oldest->level = level;
    oldest->text.assign(text);
    oldest->repeats = oldest->said = 0;
    oldest->lastSeen = state.seen;
    return false;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Repeats count too: the same error five times adds five, though most sinks may show it once.
    switch (level) {
        case LogLevel::Info: ++state.counts.info; break;
        case LogLevel::Warning: ++state.counts.warning; break;
        case LogLevel::Error: ++state.counts.error; break;
    }
    // Info lines never enter the table, so they are always written in full and cannot push out a
    // warning or error.
    const bool repeat = level != LogLevel::Info && CountedAsRepeat(level, text);
    auto& sinks = state.sinks;
    for (size_t i = 0; i < sinks.size(); ++i)
        if (!repeat || sinks[i]->TakesEveryLine()) sinks[i]->Write(level, text);
}

void Log::FlushRepeats() {
    for (RepeatedLine& line : State().repeated) {
        if (line.used) SayRepeats(line);
        // Forgetting the line means that its next appearance is shown in full again.
        line.used = false;
    }
}

void Log::AddSink(ILogSink* sink) {
    // Flushed first, so the older sinks get the counts they are owed and the new one sees a line
    // in full before any count of it. The pointer is kept but never deleted here, so the sink must
    // live until it is removed.
    FlushRepeats();
    auto& sinks = State().sinks;
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    // Flushed while the sink is still listed, so it receives its last counts.
    FlushRepeats();
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCounts Log::Counts() { return State().counts; }

void Log::ResetCounts() { State().counts = {}; }

ConsoleLogSink::ConsoleLogSink(ConsoleMarkup markup) : markup(markup) {}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    // Indexed by the numeric value of the level, so the order must match the enum.
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::string shown = markup == ConsoleMarkup::Keep              ? std::string(text)
                        : markup == ConsoleMarkup::TerminalColours ? MarkupToTerminal(text)
                                                                   : StripMarkup(text);
    std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(level)], shown.c_str());
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

int MemoryLogSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.level == level; }));
}

std::string MarkupToTerminal(std::string_view text) {
    // The colours still open, innermost last. A terminal reset ends all of them at once, so
    // closing green inside red writes the reset and then red again. A closing tag with nothing
    // open writes just the reset.
    std::vector<const char*> stack;
    return RewriteTags(text, [&](std::string& out, std::string_view name, std::string_view value, bool closing) {
        if (name != "color") return;
        if (closing) {
            if (!stack.empty()) stack.pop_back();
            out += "\x1b[0m";
            if (!stack.empty()) out += stack.back();
        } else {
            stack.push_back(TerminalCodeFor(value));
            out += stack.back();
        }
    });
}

std::string StripMarkup(std::string_view text) {
    // The handler appends nothing, so the tags vanish and the text between them stays.
    return RewriteTags(text, [](std::string&, std::string_view, std::string_view, bool) {});
}

}  // namespace bt
