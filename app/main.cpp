// blacktop: the game. Until the desktop window exists, only the headless runner is here.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/HeadlessRunner.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = !args.empty() && args.front() == "--headless";
    if (!headless) {
        std::fprintf(stderr, "%s", ("blacktop has no desktop window yet; run it as:\n" + RunnerUsage()).c_str());
        return 2;
    }
    args.erase(args.begin());
    std::string error;
    auto options = ParseRunnerOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "blacktop: %s\n%s", error.c_str(), RunnerUsage().c_str());
        return 2;
    }
    bt::ConsoleLogSink console(options->logMarkup              ? bt::ConsoleMarkup::Keep
                               : isatty(STDERR_FILENO) != 0 ? bt::ConsoleMarkup::TerminalColours
                                                            : bt::ConsoleMarkup::Strip);
    bt::Log::AddSink(&console);
    int code = RunHeadless(*options);
    bt::Log::RemoveSink(&console);
    return code;
}
