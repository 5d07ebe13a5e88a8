/*
 * Carries a road from its stored type to its paved state. The first frame builds the storage key,
 * reads the type and hands it to Switch, which on sand collects the paint counters. GameUpdate
 * checks those counters and, once none is left incomplete, calls Switch with AsphaltRoad. The map
 * keyed by counter id holds the progress between these calls, and both type and name are saved
 * under keys made from the id, which therefore has to exist first.
 */
#include "world/roads/Road.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/SpecialActionManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/player/Player.h"
#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"
#include "platform/text/WorldTextTweens.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"
#include "world/roads/RoadNamePrompt.h"

namespace {

// The counters on `object` and its descendants that are active in the hierarchy.
void CollectActiveCounters(bt::GameObject& object, std::vector<bt::Handle<bt::PaintCoverageCounter>>& out) {
    // An inactive object ends the descent here, so nothing below it is collected either.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (auto* counter = bt::ComponentAs<bt::PaintCoverageCounter>(*component);
            counter && !counter->IsDestroying())
            out.emplace_back(counter);
    for (bt::Transform* child : object.GetTransform().Children()) CollectActiveCounters(child->Owner(), out);
}

}  // namespace

void Road::Switch(RoadType type) {
    // Progress counts for one stay on sand: asphalt leaves the map empty, and sand refills it
    // through GetChangeCounters.
    changeCountCompleteMap.clear();
    if (type == RoadType::AsphaltRoad) {
        if (bt::BoxCollider* volume = selfCollider.Get()) volume->SetEnabled(false);
        if (Player* worker = Player::Active()) worker->RemoveRoad(*this);
        if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing()) scenes->roads.emplace_back(this);
        // A road loaded as asphalt passes here too, so one that was paved but never named opens
        // the prompt again on the next load.
        const std::string storedName = PlayerPrefsHelp::GetString(IDName(), "");
        if (storedName.empty())
            RoadNamePrompt::Current().Open(*this);
        else {
            ShowRoadName(storedName);
            if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing())
                if (LevelPrefab* level = scenes->curLevel()) level->EnableBuilding(*this);
        }
    }
    if (type == RoadType::SandRoad) GetChangeCounters();
    roadType.SetValue(type);
    // Has to follow SetValue, because ActiveRoad takes both the layer's visibility and the
    // material index from roadType.
    ActiveRoad();
    PlayerPrefsHelp::Save(ID(), static_cast<int>(roadType.Value()));
}

void Road::ActiveRoad() {
    if (bt::GameObject* layer = paintAsphaltRoad.Get()) layer->SetActive(IsSandRoad());
    bt::Renderer* surface = plane.Get();
    if (!surface) return;
    // The enum's number is the index: AsphaltRoad is 1, so a list with a single material is
    // reported and the surface keeps the material it had.
    const auto index = static_cast<size_t>(roadType.Value());
    if (index < materials.size() && materials[index])
        surface->SetMaterial(materials[index]);
    else
        ReportData(std::string("materials has no material at ")
                       .append(std::to_string(index))
                       .append(" for its type"));
}

void Road::GetChangeCounters() {
    if (IsSandRoad()) {
        changeCounters.clear();
        // Switch gets here before ActiveRoad shows the layer, so the layer must already be active
        // for its counters to be found.
        if (bt::GameObject* layer = paintAsphaltRoad.Get()) CollectActiveCounters(*layer, changeCounters);
    }
    // Assigning rather than inserting puts a counter that was already complete back to false.
    for (const auto& counter : changeCounters) changeCountCompleteMap.insert_or_assign(counter.Id(), false);
}

void Road::GameUpdate() {
    // An asphalt road has nothing left to test; without counters it would otherwise switch again.
    if (!IsSandRoad()) return;
    // Completion is latched per counter. With finishValue 0.1 a ratio of 0.25 leaves the entry
    // false and 0.08 sets it true; a later rise changes nothing, since true entries are skipped. A
    // counter whose Total is still 0 stays incomplete whatever its ratio.
    for (const auto& handle : changeCounters) {
        const auto entry = changeCountCompleteMap.find(handle.Id());
        if (entry == changeCountCompleteMap.end()) return;
        if (entry->second) continue;
        const bt::PaintCoverageCounter* counter = handle.Get();
        // A destroyed counter has nothing left to measure, so it holds nothing back.
        if (!counter || (counter->Total() > 0 && counter->Ratio() <= finishValue)) entry->second = true;
    }
    // One incomplete entry is enough to wait. An empty map passes, so a sand road with no counters
    // is paved on its first update.
    for (const auto& [counter, complete] : changeCountCompleteMap)
        if (!complete) return;
    bt::Audio::Play("RoadFinish");
    Switch(RoadType::AsphaltRoad);
}

void Road::EnableChangeCounter(bool enable) {
    for (const auto& handle : changeCounters)
        if (bt::PaintCoverageCounter* counter = handle.Get()) counter->SetEnabled(enable);
}

void Road::ShowRoadName(const std::string& name) {
    if (bt::WorldTextLabel* label = nameLabel.Get()) {
        label->SetText(name);
        bt::Tween::Fade(*label, 1.0f, 1.0f);
    }
    // The first name wins; an empty stored text counts as none, as it does when the road is paved.
    if (PlayerPrefsHelp::GetString(IDName(), "").empty()) PlayerPrefsHelp::Save(IDName(), name);
}

bt::Vector3 Road::GetRandomTargetPos() const {
    if (targetTrans.empty()) {
        ReportData("targetTrans is empty, so there is no point to head for; the road's own position serves");
        return GetTransform().Position();
    }
    return TargetPosition(
        static_cast<size_t>(bt::Random::Shared().Range(0, static_cast<int>(targetTrans.size()))));
}

// The comparison covers two candidates, not the whole list: with six points they are index 0 and 6
// / 2 - 1 = 2. Fewer than two points are handled apart because the subtraction is unsigned, and 1
// / 2 - 1 would wrap to a huge index.
bt::Vector3 Road::GetFarestPos(bt::Vector3 startPos) const {
    if (targetTrans.size() < 2)
        ReportData(std::string("targetTrans needs at least two points to choose the farther of, it has ")
                       .append(std::to_string(targetTrans.size())));
    if (targetTrans.empty()) return GetTransform().Position();
    // With a single point both candidates are that point.
    const size_t second = targetTrans.size() < 2 ? 0 : targetTrans.size() / 2 - 1;
    const bt::Vector3 first = TargetPosition(0);
    const bt::Vector3 other = TargetPosition(second);
    return bt::Vector3::Distance(first, startPos) > bt::Vector3::Distance(other, startPos) ? first : other;
}

void Road::OnFirstFrame() {
    bt::GameObject& object = GetGameObject();
    selfCollider = object.GetComponent<bt::BoxCollider>();
    if (!selfCollider)
        ReportData("needs a BoxCollider trigger on its own object for the worker to notice it");
    // Built before anything touches the settings, as StoredType and Switch both read or save under
    // this key. Renaming the object or changing its level number therefore loses the saved type
    // and name.
    id = std::to_string(ZOLVEK::Manager::LevelManager::Instance()->Level()).append(object.Name());
    roadType.SetValue(StoredType());
    Switch(roadType.Value());
    using ZOLVEK::Manager::SpecialActionManager;
    // The action raises finishValue from its default 0.1 to 0.9, so a counter at ratio 0.85 then
    // already counts as complete.
    if (SpecialActionManager* actions = SpecialActionManager::Instance())
        actions->RegistSpecialAction(SpecialAction::EasyRoad, *this,
                                     SpecialActionManager::Action::Bind(this, &Road::EasyRoad));
}

RoadType Road::StoredType() const {
    const int stored = PlayerPrefsHelp::GetInt(ID(), static_cast<int>(RoadType::SandRoad));
    // Only numbers listed in RoadTypeNames are accepted, so a stored 7 is reported and becomes
    // SandRoad instead of being cast to a type that does not exist.
    for (const auto& [name, type] : RoadTypeNames)
        if (static_cast<int>(type) == stored) return type;
    std::string problem = "the stored type ";
    problem.append(std::to_string(stored)).append(" under \"").append(ID());
    ReportData(problem.append("\" is no road type; taken as SandRoad"));
    return RoadType::SandRoad;
}

// The index is not checked here, so callers must pass one below targetTrans.size(). An entry whose
// object is gone is reported and replaced by the road's position.
bt::Vector3 Road::TargetPosition(size_t index) const {
    if (const bt::GameObject* target = targetTrans[index].Get()) return target->GetTransform().Position();
    ReportData(std::string("targetTrans[")
                   .append(std::to_string(index))
                   .append("] is gone; the road's own position serves"));
    return GetTransform().Position();
}

void Road::ReportData(const std::string& problem) const {
    std::string text = "Road on ";
    Extend::Error(text.append(GetGameObject().Path()).append(": ").append(problem));
}
