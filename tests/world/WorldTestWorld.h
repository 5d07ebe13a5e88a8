#pragma once
// A world for roads and levels: the game's types up to the level world, the world fixtures as
// assets, the framework's timers, a naming prompt that records what opens it, and roads built in
// code with paintable layers of ten cells per counter.
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/Manager/ManagerTypes.h"
#include "framework/UpdateManager.h"
#include "gameplay/GameplayTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/WorldTextLabel.h"
#include "tests/fixtures/TestWorld.h"
#include "world/WorldTypes.h"
#include "world/roads/Road.h"
#include "world/roads/RoadNamePrompt.h"

// Stands in for the main panel's form: it opens for a road and stays open until told otherwise.
class RecordingPrompt : public bt::Component {
public:
    bool open = false;
    std::vector<bt::Handle<Road>> opened;

protected:
    void OnCreated() override {
        RoadNamePrompt::Current().Attach(
            GetGameObject(),
            [this](Road& road) {
                open = true;
                opened.emplace_back(road);
            },
            [this] { return open; });
    }
};

class WorldTestWorld : public TestWorld {
protected:
    // The surface of a counter: ten cells of 0.1 along x, the first at the -x end.
    static constexpr int CellsPerCounter = 10;

    void SetUp() override {
        RegisterPlatformTypes();
        RegisterFrameworkTypes();
        RegisterManagerTypes();
        RegisterGameplayTypes();
        RegisterWorldTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        UpdateManager::Instance();
    }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    RecordingPrompt& AttachPrompt() { return world.CreateObject("Prompt").AddComponent<RecordingPrompt>(); }

    // A road with a trigger, a surface showing materials "Sand" and "Asphalt", an asphalt layer of
    // `counters` counted surfaces, a name label (transparent) and a target point per position.
    Road& MakeRoad(const std::string& name, int counters = 1, const std::vector<bt::Vector3>& targets = {}) {
        bt::GameObject& object = world.CreateObject(name);
        object.AddComponent<bt::BoxCollider>().isTrigger = true;
        Road& road = object.AddComponent<Road>();
        bt::GameObject& plane = world.CreateObject("Plane", &object.GetTransform());
        road.plane = &plane.AddComponent<bt::Renderer>();
        road.materials = {Look("Sand"), Look("Asphalt")};
        bt::GameObject& layer = world.CreateObject("PaintAsphalt", &object.GetTransform());
        road.paintAsphaltRoad = &layer;
        for (int i = 0; i < counters; ++i) AddCounter(layer, std::string("Part").append(std::to_string(i)));
        bt::GameObject& label = world.CreateObject("NameLabel", &object.GetTransform());
        road.nameLabel = &label.AddComponent<bt::WorldTextLabel>();
        road.nameLabel->SetAlpha(0.0f);
        for (size_t i = 0; i < targets.size(); ++i) {
            bt::GameObject& target =
                world.CreateObject(std::string("T").append(std::to_string(i)), &object.GetTransform());
            target.GetTransform().SetPosition(targets[i]);
            road.targetTrans.emplace_back(&target);
        }
        return road;
    }
    static bt::PaintCoverageCounter& AddCounter(bt::GameObject& layer, const std::string& name) {
        bt::GameObject& part = layer.GetWorld().CreateObject(name, &layer.GetTransform());
        auto& surface = part.AddComponent<bt::PaintSurface>();
        surface.size = {1.0f, 0.1f};
        surface.cellSize = 0.1f;
        return part.AddComponent<bt::PaintCoverageCounter>();
    }
    static bt::PaintSurface& Surface(Road& road, int counter) {
        return *road.paintAsphaltRoad->GetTransform()
                    .Children()[static_cast<size_t>(counter)]
                    ->Owner()
                    .GetComponent<bt::PaintSurface>();
    }
    // Paints the first `cells` cells of the counter's surface; its counter counts them this frame.
    static void Paint(Road& road, int counter, int cells) {
        bt::PaintSurface& surface = Surface(road, counter);
        const bt::Vector3 edge = surface.GetTransform().Position() + bt::Vector3{-0.5f, 0.0f, 0.0f};
        if (cells > 0) surface.PaintDisc(edge, 0.1f * static_cast<float>(cells));
    }
    static std::string MaterialOf(const Road& road) {
        const bt::Material* material = road.plane->GetMaterial();
        return material ? material->path : std::string();
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines())
            if (line.level == bt::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }
    int LinesContaining(const std::string& text) const {
        int count = 0;
        for (const auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/world"};

private:
    static bt::MaterialRef Look(const std::string& path) {
        auto material = std::make_shared<bt::Material>();
        material->path = path;
        return material;
    }
};
