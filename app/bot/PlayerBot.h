#pragma once
// A player made of code: each frame it looks at the game (BotView), picks a goal (BotPlan) and
// moves a finger (BotSteering), through the same input as a device or a script, until it has
// finished the asked number of levels. Taps and typing go as a finger and a keyboard would: a
// press on the control, the release a frame later, text once the field has focus.
#include <deque>
#include <string>

#include "app/bot/BotPlan.h"
#include "app/bot/BotReport.h"
#include "app/bot/BotSteering.h"
#include "platform/input/IInputSource.h"

namespace bt {
class World;
}

class PlayerBot final : public bt::IInputSource {
public:
    // levels: how many level completions end its play.
    PlayerBot(bt::World& world, int levels);

    void Poll(int frame, bt::Input& input) override;
    bool Done() const { return report.Finished() >= levels; }
    const BotReport& Report() const { return report; }

private:
    struct FingerStep {
        enum class Kind { Press, Release, Type, Wait };
        int frame;
        Kind kind;
        std::string text;  // Press: the control's scene path; Type: the text; Wait: the finger rests
    };

    void Follow(const BotView& view);
    void Act(const BotView& view, bt::Input& input, int frame);
    void Tap(const std::string& control, int frame);
    void PlayScript(int frame, bt::Input& input);

    bt::World& world;
    int levels;
    BotPlan plan;
    BotSteering steering;
    BotReport report;
    int level = -1;
    BotGoal goal;
    float goalSince = 0.0f;
    bool goalReported = false;
    std::deque<FingerStep> script;
    float tappedAt = -10.0f;
    std::string tapped;
};
