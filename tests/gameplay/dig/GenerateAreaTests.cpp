/*
 * Runs a generator that keeps one dig area as its child and replaces it when it is gone. A new
 * area needs two things at once: more than waitTime since the last creation, and no worker inside
 * the trigger volume. The tests hand the area back to the object pool, move the worker in and out
 * and let frames pass, then read curArea, playerIn and lastUpdateTime. The debug key goes round
 * both conditions and swaps the area at once.
 */
#include "gameplay/dig/GenerateArea.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/Manager/ObjectPool.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/gameplay/dig/DigWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using ZOLVEK::Manager::ObjectPool;

// The fixture generator (at x -20, waitTime 5 s) and the pieces' worker, away until told.
class GenerateAreaTest : public DigWorld {
protected:
    // The worker is loaded away from the volume before the generator exists, so the generator
    // starts with nobody inside and makes its first area in the one frame that MakeGenerator runs.
    void SetUp() override {
        DigWorld::SetUp();
        LoadWorker();
        MakeGenerator();
    }
    void MakeGenerator() {
        generator = digAssets.Instantiate("Prefabs/Generator")->GetComponent<GenerateArea>();
        RunFrames(1);
    }

    // Gives null once the area has been handed back to its pool, which is how the tests see that
    // the place is empty.
    BreakObjectBase* Current() const { return generator->curArea.Get(); }
    // What the area's last pass does once too few vertices are left.
    void DigOut() { ObjectPool::Instance()->Free(Current()); }
    // The generator stands at x -20, so this is the middle of its volume. The trigger notices the
    // worker only in later frames, so let some run before reading playerIn.
    void WorkerIn() { Player::Active()->GetTransform().SetPosition({-20, 0, 0}); }
    // Turns seconds into frames of 0.02 s. The added half rounds to the nearest frame, so a
    // product that falls just short of a whole number in floats does not lose one: 0.2 s gives 10
    // frames.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }

    GenerateArea* generator = nullptr;
};

TEST_F(GenerateAreaTest, BeforeItsFirstFrameItPutsAFreshAreaInItsMiddleTurnedAsItsTemplate) {
    BreakObjectBase* area = Current();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetTransform().Parent(), &generator->GetTransform());
    EXPECT_EQ(generator->GetTransform().ChildCount(), 1);
    EXPECT_EQ(area->GetTransform().LocalPosition(), bt::Vector3::Zero());
    // Compared as an angle with a tolerance, because a quaternion and its negative are the same
    // turn and would differ component by component.
    EXPECT_NEAR(bt::Quaternion::Angle(area->GetTransform().LocalRotation(), bt::Quaternion::Euler(0, 90, 0)),
                0.0f, 0.01f);
    EXPECT_EQ(area->GetGameObject().Name(), "TestArea");
    EXPECT_FLOAT_EQ(generator->lastUpdateTime, world.GetClock().Time());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GenerateAreaTest, AUsedUpAreaIsNotReplacedWhileTheWorkerStandsInTheVolume) {
    WorkerIn();
    Seconds(1);
    EXPECT_TRUE(generator->playerIn);
    DigOut();
    // Twice the 5 s wait, so the worker's presence is the only thing left that holds the new area
    // back.
    Seconds(10);
    EXPECT_EQ(generator->GetTransform().ChildCount(), 0);
    EXPECT_EQ(Current(), nullptr);

    WorkerAway();
    RunFrames(3, 0.02f);  // the exit, then the next frame's look
    EXPECT_FALSE(generator->playerIn);
    ASSERT_NE(Current(), nullptr) << "more than waitTime since the last one: at once";
    EXPECT_EQ(generator->GetTransform().ChildCount(), 1);
}

TEST_F(GenerateAreaTest, TheWaitCountsFromTheLastCreationNotFromTheDiggingOut) {
    const float created = generator->lastUpdateTime;
    Seconds(2);
    DigOut();
    Seconds(2.9f);
    EXPECT_EQ(Current(), nullptr) << "4.9 s after the last creation";
    Seconds(0.2f);
    ASSERT_NE(Current(), nullptr);
    // Frames fall on multiples of 0.02 s and the wait has to be exceeded, so the frame at 5.00 s
    // makes nothing and the one at 5.02 s does. The tolerance is about half a frame.
    EXPECT_NEAR(generator->lastUpdateTime - created, 5.02f, 0.011f) << "the first frame past the wait";
}

TEST_F(GenerateAreaTest, OnlyCollidersOnTheWorkersLayerCountAsTheWorker) {
    bt::GameObject& visitor = world.CreateObject("Visitor");
    visitor.GetTransform().SetPosition({-20, 0, 0});
    auto& body = visitor.AddComponent<bt::Rigidbody>();
    body.isKinematic = true;
    visitor.AddComponent<bt::BoxCollider>().isTrigger = true;
    Seconds(0.2f);
    EXPECT_FALSE(generator->playerIn);
    // The layer changes while the visitor is inside, so it is then moved out to z 40 and back
    // again to enter the volume anew as a member of the worker's layer.
    visitor.SetLayer(Layer::Player);
    visitor.GetTransform().SetPosition({-20, 0, 40});
    Seconds(0.1f);
    visitor.GetTransform().SetPosition({-20, 0, 0});
    Seconds(0.1f);
    EXPECT_TRUE(generator->playerIn);
}

// The debug key "5" of the game scene's table; the scene's key manager is there before the generator.
class ReGenerateKeyTest : public GenerateAreaTest {
protected:
    // Calls the set-up of DigWorld and not that of GenerateAreaTest, which would make the
    // generator before the key manager is there.
    void SetUp() override {
        DigWorld::SetUp();
        LoadWorker();
        nlohmann::json table =
            nlohmann::json::array({{{"key", "5"}, {"specialAction", "ReGenerateDigArea"}}});
        nlohmann::json root = {
            {"name", "[SpecialActionManager]"},
            {"components", {{{"type", "SpecialActionManager"}, {"fields", {{"registKeyAction", table}}}}}}};
        ASSERT_NE(digAssets.Instantiate(bt::Template{"Tests/Debug", "Debug.json", root}), nullptr);
        MakeGenerator();
    }
    // Writes a one-key script two frames ahead of the current one, so called at frame 10 it
    // presses the key at frame 12. The frames given must reach past that; the tests run 4.
    void Press(int frames) {
        input.emplace(bt::ScriptedInputSource::Parse(
            R"({"frame": )" + std::to_string(Frame() + 2) + R"(, "key": "5"})", "keys"));
        engine.AddInputSource(*input);
        RunFrames(frames);
    }
    std::optional<bt::ScriptedInputSource> input;
};

TEST_F(ReGenerateKeyTest, TheKeySwapsTheAreaForAFreshOneAtOnceEvenWithTheWorkerInside) {
    WorkerIn();
    // A handle turns false when its object is destroyed, where a plain pointer would be left
    // dangling and could not be tested.
    const bt::Handle<BreakObjectBase> old = Current();
    Press(4);
    EXPECT_FALSE(old) << "released with its pool";
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(generator->GetTransform().ChildCount(), 1);
    EXPECT_GT(Current()->deformer->verticeIndexs.size(), 200u)
        << "a fresh instance of the untouched template";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ReGenerateKeyTest, AfterTheAreaIsGoneTheKeyStillMakesOne) {
    DigOut();
    RunFrames(1);
    Press(4);
    EXPECT_NE(Current(), nullptr);
    // The text is the log line saying that the pool does not exist.
    EXPECT_EQ(LinesWith("池子不存在"), 0) << "no area, no pool to release";
}

}  // namespace
