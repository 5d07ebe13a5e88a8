#pragma once
// Engine log: three levels, colour markup kept in the text; sinks decide how to show it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bt {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogCounts {
    int info = 0;
    int warning = 0;
    int error = 0;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
    // A sink that people read hears a repeated warning or error as a count; a recorder, every line.
    virtual bool TakesEveryLine() const { return false; }
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // A warning or error with the same text as one already shown reaches the sinks (but those that
    // take every line) only as a count: "<text> ... repeated N times" once N reaches 1000, 10000 and
    // so on, and the rest at the next FlushRepeats(). Counts() counts every line. A repeat
    // allocates nothing.
    static void Write(LogLevel level, std::string_view text);
    // Writes the count of every line repeated since it was last said and forgets them all, so each
    // is shown in full when it comes again. Adding or removing a sink flushes first.
    static void FlushRepeats();

    // Sinks are not owned; a sink removes itself before it dies.
    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);

    static LogCounts Counts();
    static void ResetCounts();
};

enum class ConsoleMarkup {
    Strip,            // plain text, for files and pipes
    TerminalColours,  // <color=...> shown as terminal colours
    Keep,             // the lines exactly as logged, for tools that check the markup
};

// Writes to stderr.
class ConsoleLogSink final : public ILogSink {
public:
    explicit ConsoleLogSink(ConsoleMarkup markup);
    void Write(LogLevel level, std::string_view text) override;

private:
    ConsoleMarkup markup;
};

enum class LogRepeats : std::uint8_t {
    Every,    // every line as logged
    Counted,  // as a console shows them
};

// Keeps the lines it hears; tests read it.
class MemoryLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit MemoryLogSink(LogRepeats repeats = LogRepeats::Every) : repeats(repeats) { Log::AddSink(this); }
    ~MemoryLogSink() override { Log::RemoveSink(this); }
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    bool TakesEveryLine() const override { return repeats == LogRepeats::Every; }
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    LogRepeats repeats;
    std::vector<Line> lines;
};

// "<color=#FF0000>x</color>" becomes the ANSI sequence nearest to that colour around x.
std::string MarkupToTerminal(std::string_view text);
// Drops colour and size markup, for plain consoles.
std::string StripMarkup(std::string_view text);

}  // namespace bt
