// blacktop: the game, in the desktop window, or with --headless in the headless runner.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/HeadlessRunner.h"
#include "app/window/WindowRunner.h"
#include "platform/log/Log.h"

// Picks the runner from a leading --headless, parses the remaining arguments for that mode and
// returns the runner's exit code, or 2 with the error and usage on a bad command line. The flag
// counts only in first place. The console sink is a local object, so it is removed from the log
// before main returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool headless = !args.empty() && args.front() == "--headless";
    if (headless) args.erase(args.begin());
    std::string error;
    auto options = ParseRunnerOptions(args, error, headless ? RunMode::Headless : RunMode::Window);
    if (!options) {
        std::fprintf(stderr, "blacktop: %s\n%s", error.c_str(), RunnerUsage().c_str());
        return 2;
    }
    bt::ConsoleLogSink console(options->logMarkup           ? bt::ConsoleMarkup::Keep
                               : isatty(STDERR_FILENO) != 0 ? bt::ConsoleMarkup::TerminalColours
                                                            : bt::ConsoleMarkup::Strip);
    bt::Log::AddSink(&console);
    int code = headless ? RunHeadless(*options) : RunWindow(*options);
    bt::Log::RemoveSink(&console);
    return code;
}
