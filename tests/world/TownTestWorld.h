#pragma once
// The town fixture level (Levels/Town) under a scene manager, with the coin piece's factory and a
// naming prompt that stays open until a test closes it.
#include <string>

#include "framework/Manager/ObjectPool.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/core/World.h"
#include "tests/world/WorldTestWorld.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"
#include "world/locks/Toll.h"
#include "world/traffic/AIBahaviour.h"
#include "world/traffic/Car.h"

class TownTestWorld : public WorldTestWorld {
protected:
    using SceneManager = ZOLVEK::Manager::SceneManager;
    using ObjectPool = ZOLVEK::Manager::ObjectPool;

    // Loads the town in one frame.
    SceneManager& Town() {
        prompt = &AttachPrompt();
        // The factory reads its templates at creation, so they are set before its hooks run.
        bt::GameObject& factory = world.CreateObject("[StackObjectManager]");
        world.SuspendHooks();
        factory.AddComponent<StackObjectManager>().collectableObjectBases = {
            {"Prefabs/Pieces/Dollar", assets.LoadTemplate("Prefabs/Pieces/Dollar")}};
        world.ResumeHooks();
        world.RunCreationHooks(factory);
        scenes = &world.CreateObject("[SceneManager]").AddComponent<SceneManager>();
        scenes->levels = {{"Levels/Town", assets.LoadTemplate("Levels/Town")}};
        RunFrames(1);
        return *scenes;
    }
    // Stored as asphalt with a name, so the road comes back paved and named.
    static void StorePaved(const std::string& road) {
        PlayerPrefsHelp::Save("0" + road, 1);
        PlayerPrefsHelp::Save("0" + road + "_Name", road + " Street");
    }
    bt::GameObject& Part(const std::string& path) { return *world.FindByPath("Town/" + path); }
    Road& RoadOf(const std::string& name) { return *Part(name).GetComponent<Road>(); }
    Toll& TollOf(const std::string& name) { return *Part(name).GetComponent<Toll>(); }
    // A road without paint counters finishes at its first completion step.
    void Pave(const std::string& name) { RoadOf(name).GameUpdate(); }
    // Past the first second, so what happens now counts as play, not as a restore.
    void PastStartUp() { RunFrames(62); }
    int Coins(const std::string& toll) { return TollOf(toll).container->container.Room(); }
    float Now() { return world.GetClock().Time(); }
    // Runs frames until `done` or `seconds` of game time have passed; false when it never happened.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    RecordingPrompt* prompt = nullptr;
    SceneManager* scenes = nullptr;
};
