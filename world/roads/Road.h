#pragma once
// A stretch of a level that starts as a sand track and turns into an asphalt road once the worker has
// painted enough of its asphalt layer. Its type is the one event everything in a level unlocks from;
// it keeps its type and display name in the stored settings under its level and object name, and
// answers the points on it that walkers and cars head for.
#include <map>
#include <string>
#include <vector>

#include "framework/Changeable.h"
#include "gameplay/player/PlayerRoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/WorldTextLabel.h"
#include "world/roads/RoadType.h"

class Road : public PlayerRoad {
public:
    // Counters are keys by identity, so a destroyed one still finds its entry.
    struct CounterOrder {
        bool operator()(bt::ObjectId a, bt::ObjectId b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };

    Changeable<RoadType> roadType{RoadType::SandRoad};
    // The box trigger on the road's own object, through which the worker notices the road.
    bt::Handle<bt::BoxCollider> selfCollider;
    // The road surface, whose material shows the type.
    bt::Handle<bt::Renderer> plane;
    // The paintable asphalt layer; its descendants carry the counters. Shown only while sand.
    bt::Handle<bt::GameObject> paintAsphaltRoad;
    // By the type's number: the sand look, then the asphalt look.
    std::vector<bt::MaterialRef> materials;
    std::vector<bt::Handle<bt::PaintCoverageCounter>> changeCounters;
    // Per counter of a sand road: whether it has reached the finish value.
    std::map<bt::ObjectId, bool, CounterOrder> changeCountCompleteMap;
    // The storage key: the level number followed by the object's name ("2Road3").
    const std::string& ID() const { return id; }
    bt::Handle<bt::WorldTextLabel> nameLabel;
    // A counter is complete once its ratio is at or below this.
    float finishValue = 0.1f;
    // Points on the road for walkers and cars.
    std::vector<bt::Handle<bt::GameObject>> targetTrans;

    // The storage key of the display name.
    std::string IDName() const { return id + "_Name"; }

    // Puts the road into `type`. On asphalt, the type's listeners hear of it only once the road has
    // left the worker, joined the finished roads and opened the naming prompt.
    void Switch(RoadType type);
    // Shows the asphalt layer on sand only, and the type's material.
    void ActiveRoad();
    // On sand, collects the counters of the active part of the asphalt layer; then marks each
    // of them not complete.
    void GetChangeCounters();
    // The completion test, run by the worker while it paints the road.
    void GameUpdate() override;
    void EnableChangeCounter(bool enable) override;
    bool IsSandRoad() const override { return roadType.Value() == RoadType::SandRoad; }
    // Shows `name` on the road, fading it in; stores it only when no name is stored yet.
    void ShowRoadName(const std::string& name);
    bt::Vector3 GetRandomTargetPos() const;
    // Of the first target and the one at count / 2 - 1, the farther from startPos (the second on a tie).
    bt::Vector3 GetFarestPos(bt::Vector3 startPos) const;

protected:
    void OnFirstFrame() override;

private:
    // The stored type, SandRoad when none (or a number that is no type) is stored.
    RoadType StoredType() const;
    bt::Vector3 TargetPosition(size_t index) const;
    void ReportData(const std::string& problem) const;
    void EasyRoad() { finishValue = 0.9f; }

    std::string id;
};
