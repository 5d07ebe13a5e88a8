#pragma once
// A world for the developer tools: the game's types up to the level world, the game's own assets
// (the tools read its pictures and templates), and a data directory of the test's own.
#include <string>

#include "framework/FrameworkTypes.h"
#include "framework/Manager/ManagerTypes.h"
#include "framework/UpdateManager.h"
#include "gameplay/GameplayTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/files/DataPath.h"
#include "platform/render/IRenderDevice.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/fixtures/TestWorld.h"
#include "world/WorldTypes.h"

class ToolsTestWorld : public TestWorld {
protected:
    explicit ToolsTestWorld(bt::IRenderDevice* device = nullptr) : TestWorld(device) {}

    void SetUp() override {
        RegisterPlatformTypes();
        RegisterFrameworkTypes();
        RegisterManagerTypes();
        RegisterGameplayTypes();
        RegisterWorldTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        dataDir = FreshTempPath("data");
        bt::DataPath::Set(dataDir);
    }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    // An object made from a template written here, as a scene would hold it.
    bt::GameObject* FromJson(const std::string& json) {
        bt::GameObject* made = assets.Instantiate(bt::Template{"Tests/Tools", "Tools.json", nlohmann::json::parse(json)});
        EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
        return made;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/assets", BLACKTOP_PICTURES_DIR};
    std::string dataDir;
};
