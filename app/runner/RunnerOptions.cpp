/*
 * Turns command line arguments into a RunnerOptions, or into an error text that main prints. Two
 * tables, one for options with a value and one for bare flags, write straight into a single
 * options object while a loop walks the arguments. An argument must be known and must belong to
 * the run mode before its table entry is used, and the first error ends the parse. Checks that
 * involve two options, and the default data folder, wait until the loop is over, so the order of
 * the options does not matter to them.
 */
#include "app/runner/RunnerOptions.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace {

// Succeeds only when the whole text is a number: "12" passes, while "12x" and an empty text fail.
// Integers that do not fit the type fail too, as does "-1" for the unsigned seed.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        // strtod also reads "inf" and "nan"; the range check on --dt turns both away.
        out = static_cast<T>(std::strtod(text.c_str(), &end));
        return !text.empty() && end && *end == '\0';
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540", "540x" and "0x960" fail.
// The width may already be written when the height fails, which does no harm since the caller then
// drops the options.
bool ParseScreen(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width > 0 && height > 0;
}

// --window is the window's own; of the headless runner's options the window reads only these.
bool BelongsTo(const std::string& option, RunMode mode) {
    static const std::set<std::string> shared = {"--seed", "--data-dir", "--assets", "--scene", "--bot"};
    // Outside the shared set the two tests must agree: "--window" passes only in window mode, and
    // "--frames" only in headless mode.
    return shared.count(option) != 0 || (option == "--window") == (mode == RunMode::Window);
}

}  // namespace

std::string RunnerUsage() {
    return "usage: blacktop [--window WxH] [--seed N] [--data-dir DIR] [--assets DIR] [--scene ASSET] [--bot]\n"
           "       blacktop --headless [--frames N] [--dt SECONDS] [--seed N] [--screen WxH] [--data-dir DIR]\n"
           "                          [--input FILE] [--state-json FILE] [--render] [--screenshot-every K --out DIR]\n"
           "                          [--check-assets] [--assets DIR] [--scene ASSET] [--log-markup]\n"
           "                          [--print-frame-order] [--bot [--bot-levels N] [--bot-report FILE]]\n"
           "                          [--state-every K --state-log FILE] [--kill-after-frame N]\n";
}

// A variable that is set but empty counts as unset. The last resort is a relative path, so it
// depends on the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/blacktop";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/blacktop";
    return "blacktop-data";
}

std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error,
                                                RunMode mode) {
    RunnerOptions options;
    using Setter = std::function<bool(const std::string&)>;
    // Each setter stores its value and returns whether it is acceptable. Text setters assign first
    // and then reject an empty value, and a repeated option overwrites the earlier one. The
    // setters hold references into the local options, so they must not outlive this call.
    const std::map<std::string, Setter> withValue = {
        {"--window", [&](const std::string& v) { return ParseScreen(v, options.windowWidth, options.windowHeight); }},
        {"--frames", [&](const std::string& v) { return options.framesGiven = ParseNumber(v, options.frames) && options.frames >= 0; }},
        {"--bot-levels", [&](const std::string& v) { return ParseNumber(v, options.botLevels) && options.botLevels > 0; }},
        {"--bot-report", [&](const std::string& v) { return options.botReport = v, !v.empty(); }},
        {"--state-log", [&](const std::string& v) { return options.stateLog = v, !v.empty(); }},
        {"--state-every", [&](const std::string& v) { return ParseNumber(v, options.stateEvery) && options.stateEvery > 0; }},
        {"--kill-after-frame",
         [&](const std::string& v) { return ParseNumber(v, options.killAfterFrame) && options.killAfterFrame > 0; }},
        {"--dt", [&](const std::string& v) { return ParseNumber(v, options.dt) && options.dt > 0.0f && options.dt < 1.0f; }},
        {"--seed", [&](const std::string& v) { return ParseNumber(v, options.seed); }},
        {"--screen", [&](const std::string& v) { return ParseScreen(v, options.screenWidth, options.screenHeight); }},
        {"--data-dir", [&](const std::string& v) { return options.dataDir = v, !v.empty(); }},
        {"--input", [&](const std::string& v) { return options.inputFile = v, !v.empty(); }},
        {"--state-json", [&](const std::string& v) { return options.stateJson = v, !v.empty(); }},
        {"--screenshot-every",
         [&](const std::string& v) { return ParseNumber(v, options.screenshotEvery) && options.screenshotEvery > 0; }},
        {"--out", [&](const std::string& v) { return options.screenshotDir = v, !v.empty(); }},
        {"--assets", [&](const std::string& v) { return options.assetsDir = v, !v.empty(); }},
        // A bare name is a scene of the scenes folder: "--scene ToolsTest" is "scenes/ToolsTest".
        {"--scene", [&](const std::string& v) {
             options.scene = v.find('/') == std::string::npos ? "scenes/" + v : v;
             return !v.empty();
         }},
    };
    // Pointers into the same options object; a flag can only be switched on.
    const std::map<std::string, bool*> flags = {
        {"--check-assets", &options.checkAssets},
        {"--log-markup", &options.logMarkup},
        {"--render", &options.render},
        {"--print-frame-order", &options.printFrameOrder},
        {"--bot", &options.bot}};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto flag = flags.find(arg);
        auto it = withValue.find(arg);
        // Asked before the mode, so a misspelt option is called unknown and a real one of the
        // other mode gets its own message.
        if (flag == flags.end() && it == withValue.end()) {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
        if (!BelongsTo(arg, mode)) {
            error = arg + (mode == RunMode::Window ? " is for --headless runs" : " is for the window, not --headless");
            return std::nullopt;
        }
        if (flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        // The next argument is taken as the value even if it looks like an option: "--seed
        // --render" is reported as a bad value for --seed.
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Stepping i here makes args[i] the value in the message below, while arg still refers to
        // the option's name.
        if (!it->second(args[++i])) {
            error = "bad value \"" + args[i] + "\" for " + arg;
            return std::nullopt;
        }
    }
    // True when exactly one of the pair was given, since a good interval is above zero and a good
    // folder is not empty.
    if ((options.screenshotEvery > 0) != !options.screenshotDir.empty()) {
        error = "--screenshot-every and --out go together";
        return std::nullopt;
    }
    if ((options.stateEvery > 0) != !options.stateLog.empty()) {
        error = "--state-every and --state-log go together";
        return std::nullopt;
    }
    // Screenshots need pixels.
    if (options.screenshotEvery > 0) options.render = true;
    // The setter refuses an empty folder, so empty here means that --data-dir was not given.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}
