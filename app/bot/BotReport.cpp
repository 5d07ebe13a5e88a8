/*
 * Logs played levels and turns the log into JSON or console text. Begin opens an entry, and
 * Sample, Finding and End write to the newest one, so they do nothing until Begin has run. Callers
 * pass game-clock times; samples and findings are stored as seconds into the level.
 */
#include "app/bot/BotReport.h"

#include <cstdio>
#include <cstdlib>

void BotReport::Begin(int level, float time, int money) {
    // The opening money goes in at once, so the list is never empty when Summary reads its last
    // sample.
    levels.push_back({level, time, -1.0f, {{0.0f, money}}, {}});
    nextSample = time + SampleSeconds;
}

void BotReport::End(float time, int money) {
    // A second End leaves the first end time and closing sample as they were.
    if (levels.empty() || levels.back().end >= 0) return;
    levels.back().end = time;
    levels.back().money.emplace_back(time - levels.back().start, money);
}

void BotReport::Sample(float time, int money) {
    if (levels.empty() || time < nextSample) return;
    levels.back().money.emplace_back(time - levels.back().start, money);
    // Stepping from the due time keeps a late frame from shifting the rest: in a level begun at 0,
    // a sample due at 15 but taken at 15.2 leaves the next due at 30.
    nextSample += SampleSeconds;
}

void BotReport::Finding(float time, const std::string& text) {
    if (levels.empty()) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.1f s: ", time - levels.back().start);
    // The same trouble again and again is one finding with a count.
    std::vector<std::string>& findings = levels.back().findings;
    if (!findings.empty() && findings.back().find(text) != std::string::npos) {
        // With no count yet, rfind gives npos, so count is 1 and substr keeps the whole text:
        // "stuck" becomes "stuck (x2)", then "stuck (x3)". The time in front stays that of the
        // first occurrence.
        const size_t times = findings.back().rfind(" (x");
        const int count = times == std::string::npos ? 1 : std::atoi(findings.back().c_str() + times + 3);
        findings.back() = findings.back().substr(0, times) + " (x" + std::to_string(count + 1) + ")";
        return;
    }
    findings.push_back(at + text);
}

int BotReport::Finished() const {
    int finished = 0;
    for (const BotLevelReport& level : levels) finished += level.end >= 0 ? 1 : 0;
    return finished;
}

nlohmann::json BotReport::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const BotLevelReport& level : levels) {
        nlohmann::json money = nlohmann::json::array();
        for (const auto& [time, value] : level.money) money.push_back({time, value});
        out.push_back({{"level", level.level},
                       {"seconds", level.end >= 0 ? level.end - level.start : -1.0f},
                       {"money", std::move(money)},
                       {"findings", level.findings}});
    }
    return out;
}

std::string BotReport::Summary(const BotLevelReport& level) const {
    char head[96];
    // An unfinished level has no end, so its last money sample gives the time.
    std::snprintf(head, sizeof head, "bot: level %d %s in %.1f s of game time; money:", level.level + 1,
                  level.end >= 0 ? "finished" : "not finished",
                  (level.end >= 0 ? level.end : level.money.back().first + level.start) - level.start);
    std::string text = head;
    for (const auto& [time, value] : level.money) {
        text += ' ';
        text += std::to_string(static_cast<int>(time));
        text += "s=";
        text += std::to_string(value);
    }
    text += "\n";
    for (const std::string& finding : level.findings) text += "bot:   " + finding + "\n";
    return text;
}
