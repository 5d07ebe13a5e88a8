#pragma once
// A test world on a portrait phone screen with the game's "[UI]" root (a canvas scaled to a width of
// 1080 units) and the game's own assets, with every type of the game's panels in the catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/panels/PanelTypes.h"

class PanelWorld : public TestWorld {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        RegisterFrameworkTypes();
        RegisterUiFrameworkTypes();
        RegisterPanelTypes();
        bt::AssetDatabase::SetCurrent(&assets);
    }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    // Call before anything is built: panels lay themselves out in the canvas of their moment.
    void MakeUiRoot(int screenWidth = 1080, int screenHeight = 1920) {
        world.GetScreen().SetSize(screenWidth, screenHeight);
        uiRoot = &world.CreateObject("[UI]");
        uiRoot->AddComponent<bt::RectLayout>();
        auto& scaler = uiRoot->AddComponent<bt::CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.match = 0.0f;
        uiRoot->AddComponent<bt::Canvas>();
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines())
            if (line.level == bt::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/assets", BLACKTOP_PICTURES_DIR};
    bt::GameObject* uiRoot = nullptr;
};
