#pragma once
// Loads the level template that belongs to the current level number and keeps the level's live
// population: for now the finished roads, in the order they were finished.
#include <vector>

#include "framework/Manager/MonoSingleton.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavigationGraph.h"

class LevelPrefab;
class Road;

namespace ZOLVEK::Manager {

class SceneManager : public MonoSingleton<SceneManager> {
public:
    // One per level, in level order; the numbers go round them once past the last.
    std::vector<bt::TemplateRef> levels;
    // The instance of the current level; nullptr before the first load.
    LevelPrefab* curLevel() const;
    // Re-scanned after each level load.
    bt::Handle<bt::NavigationGraph> navigationGraph;
    // The finished roads of the current level, in the order they were finished; roads add themselves.
    std::vector<bt::Handle<Road>> roads;

    // A random target point of a random finished road.
    bt::Vector3 GetRandomRoadPos() const;

protected:
    // Registers for level changes, which loads the current level at once.
    void OnFirstFrame() override;

private:
    void LoadLevel(int level);
    // Replaces the current level instance with one of the template for `level`.
    void InstantiateLevel(int level);

    bt::Handle<LevelPrefab> _curLevel;
};

}  // namespace ZOLVEK::Manager
