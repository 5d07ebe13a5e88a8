#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "tests/fixtures/TestWorld.h"

namespace {

class StageRecorder : public bt::FrameSystem {
public:
    StageRecorder(std::vector<std::string>& lines, std::string label, bool addAnotherAfterInput = false)
        : lines(lines), label(std::move(label)), addAnother(addAnotherAfterInput) {}

    void AfterInput() override {
        lines.push_back(label + ":AfterInput");
        if (addAnother) {
            addAnother = false;
            // Grows the list being walked; the walk must survive and reach the newcomer.
            bt::World::Current()->AddSystem(std::make_unique<StageRecorder>(lines, label + "+"));
        }
    }
    void PhysicsStep(float) override { lines.push_back(label + ":Physics"); }
    void Animate(float) override { lines.push_back(label + ":Animate"); }
    void Render() override { lines.push_back(label + ":Render"); }
    void EndFrame() override { lines.push_back(label + ":EndFrame"); }

private:
    std::vector<std::string>& lines;
    std::string label;
    bool addAnother;
};

using EngineTest = TestWorld;

TEST_F(EngineTest, SystemsSeeEveryStageInOrderAndOneAddedMidWalkJoinsIt) {
    std::vector<std::string> lines;
    world.AddSystem(std::make_unique<StageRecorder>(lines, "s", true));
    RunFrames(1, 0.02f);
    EXPECT_EQ(lines, (std::vector<std::string>{"s:AfterInput", "s+:AfterInput", "s:Physics", "s+:Physics",
                                               "s:Animate", "s+:Animate", "s:Render", "s+:Render",
                                               "s:EndFrame", "s+:EndFrame"}));
}

}  // namespace
