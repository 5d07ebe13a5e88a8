/*
 * Plays the game through the input interface as a loop of look, plan and act. Poll first plays out
 * queued finger steps; with none left it reads a fresh view on every third frame, lets Follow keep
 * the level and the report up to date, and has Act turn the plan's goal into steering or new
 * queued steps. Follow has to run before Act, because a new level clears the plan and stalls are
 * charged to the goal of the previous look.
 */
#include "app/bot/PlayerBot.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/ControlCentre.h"

namespace {
// The bot thinks a few times a second, as a player glances at the screen.
constexpr int kFramesPerLook = 3;
// The same button is not pressed again sooner: its panel needs a moment to answer.
constexpr float kTapPatience = 1.0f;
// A goal held this long is worth a line in the report.
constexpr float kLongGoalSeconds = 90.0f;
}  // namespace

PlayerBot::PlayerBot(bt::World& world, int levels) : world(world), levels(levels), steering(world) {}

// Steps start at the next frame because Poll plays the queue before it looks: a tap made at frame
// 30 presses at 31 and releases at 32.
void PlayerBot::Tap(const std::string& control, int frame) {
    script.push_back({frame + 1, FingerStep::Kind::Press, control});
    script.push_back({frame + 2, FingerStep::Kind::Release, ""});
}

// Stops at the first step not yet due, so steps must be queued in ascending frame order. A control
// with no centre on the screen gets no press, though its release still follows.
void PlayerBot::PlayScript(int frame, bt::Input& input) {
    while (!script.empty() && script.front().frame <= frame) {
        const FingerStep step = script.front();
        script.pop_front();
        if (step.kind == FingerStep::Kind::Press) {
            if (const auto centre = bt::ScreenCentreOfControl(step.text)) input.PointerPress(*centre);
        } else if (step.kind == FingerStep::Kind::Release) {
            input.PointerRelease();
        } else if (step.kind == FingerStep::Kind::Type) {
            input.TypeText(step.text);
        }
    }
}

void PlayerBot::Follow(const BotView& view) {
    if (!view.playing && level < 0) return;
    if (level < 0) {
        level = view.level;
        report.Begin(level, view.time, view.money);
    } else if (view.level != level) {
        // The level is closed with the first view of the next one, and Done reads the report, so
        // it is asked only after this.
        report.End(view.time, view.money);
        std::printf("%s", report.Summary(report.Levels().back()).c_str());
        std::fflush(stdout);
        level = view.level;
        plan.Forget();
        if (!Done()) report.Begin(level, view.time, view.money);
    }
    report.Sample(view.time, view.money);
    if (const int stalls = steering.TakeStalls(); stalls > 0) {
        // Act has not run yet, so this is still the goal the worker was walking to.
        plan.Stalled(goal, view.time);
        report.Finding(view.time, "the worker made no headway towards \"" + goal.what + "\"");
    }
}

void PlayerBot::Act(const BotView& view, bt::Input& input, int frame) {
    const BotGoal next = plan.Next(view);
    // Goals are compared by their wording, so a target that moves under the same words keeps its
    // timer.
    if (next.what != goal.what) {
        if (std::getenv("BLACKTOP_BOT_TRACE"))
            std::printf("bot %.1f: %s (worker %.1f %.1f, sand %d stone %d asphalt %d, money %d)\n", view.time,
                        next.what.c_str(), view.worker.x, view.worker.z, view.sand, view.stone, view.asphalt, view.money);
        goalSince = view.time;
        goalReported = false;
    } else if (!goalReported && !next.what.empty() && view.time - goalSince > kLongGoalSeconds) {
        goalReported = true;
        report.Finding(view.time, "held up on \"" + next.what + "\" for " + std::to_string(int(kLongGoalSeconds)) + " s");
    }
    goal = next;
    switch (goal.kind) {
        case BotGoal::Kind::Idle:
            steering.Lift(input);
            break;
        case BotGoal::Kind::Walk:
        case BotGoal::Kind::Stand:
            steering.Steer(goal, view, input);
            break;
        case BotGoal::Kind::Tap:
            steering.Lift(input);
            // A press at 12.0 s blocks the same control at 12.6 s and allows it again at 13.0 s;
            // another control is pressed at once.
            if (goal.control == tapped && view.time - tappedAt < kTapPatience) break;
            tapped = goal.control;
            tappedAt = view.time;
            Tap(goal.control, frame);
            break;
        case BotGoal::Kind::NameRoad:
            steering.Lift(input);
            Tap("[UI]/Main/RoadNamespace/NameInput", frame);
            // From frame F the field is pressed at F+1 and released at F+2, the text comes at F+4,
            // the button goes down at F+6 and up at F+7, and the rest lasts to F+30.
            script.push_back({frame + 4, FingerStep::Kind::Type, goal.control});
            Tap("[UI]/Main/RoadNamespace/NameBtn", frame + 5);
            script.push_back({frame + 30, FingerStep::Kind::Wait, ""});  // for the form to close
            break;
    }
}

void PlayerBot::Poll(int frame, bt::Input& input) {
    if (!script.empty()) {
        PlayScript(frame, input);
        return;
    }
    if (Done()) {
        steering.Lift(input);
        return;
    }
    if (frame % kFramesPerLook != 0) return;
    const BotView view = LookAt(world);
    Follow(view);
    // Follow may just have ended the last level; the next Poll then lifts the finger.
    if (Done()) return;
    Act(view, input, frame);
}
