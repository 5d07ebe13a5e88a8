#pragma once
// What the bot tells about each level it played: the game time it took, the money it had along
// the way and what held it up (stalls of the worker, goals that never ended).
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct BotLevelReport {
    int level = 0;
    float start = 0.0f, end = -1.0f;  // game-clock seconds; end < 0 while it is being played
    std::vector<std::pair<float, int>> money;  // (seconds into the level, money)
    std::vector<std::string> findings;
};

class BotReport {
public:
    // Money is sampled this often, in game seconds.
    static constexpr float SampleSeconds = 15.0f;

    void Begin(int level, float time, int money);
    void End(float time, int money);
    void Sample(float time, int money);
    void Finding(float time, const std::string& text);

    const std::vector<BotLevelReport>& Levels() const { return levels; }
    int Finished() const;
    nlohmann::json ToJson() const;
    // One paragraph a level, for the console.
    std::string Summary(const BotLevelReport& level) const;

private:
    std::vector<BotLevelReport> levels;
    float nextSample = 0.0f;
};
