#include "world/level/SceneManager.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "world/level/LevelPrefab.h"
#include "world/roads/Road.h"

namespace ZOLVEK::Manager {

LevelPrefab* SceneManager::curLevel() const {
    return _curLevel.Get();
}

bt::Vector3 SceneManager::GetRandomRoadPos() const {
    if (roads.empty()) {
        Extend::Error("SceneManager: GetRandomRoadPos needs a finished road, and the level has none yet");
        return bt::Vector3::Zero();
    }
    const Road* road =
        roads[static_cast<size_t>(bt::Random::Shared().Range(0, static_cast<int>(roads.size())))].Get();
    return road ? road->GetRandomTargetPos() : bt::Vector3::Zero();
}

void SceneManager::OnFirstFrame() {
    // A duplicate is on its way out and must not load a second level.
    if (Existing() != this) return;
    LevelManager::Instance()->RegistOnLevelChangeAction(
        StoredCounter::Listener::Keyed(this, [self = bt::Handle<SceneManager>(this)](int level) {
            if (SceneManager* live = self.Get()) live->LoadLevel(level);
        }));
}

void SceneManager::LoadLevel(int level) {
    InstantiateLevel(level);
    if (bt::NavigationGraph* graph = navigationGraph.Get()) graph->Scan();
    if (LevelPrefab* loaded = curLevel()) loaded->ActiveSkyWall();
    roads.clear();
    if (GameManager* game = GameManager::Instance()) game->Switch(GameState::Playing);
}

void SceneManager::InstantiateLevel(int level) {
    if (LevelPrefab* old = curLevel()) Extend::Destory(&old->GetGameObject());
    _curLevel.Reset();
    std::string where = "SceneManager on ";
    where.append(GetGameObject().Path()).append(": level ").append(std::to_string(level));
    if (levels.empty()) {
        Extend::Error(where.append(" has nothing to load: levels lists no template"));
        return;
    }
    const int count = static_cast<int>(levels.size());
    // A stored number below zero still lands on a template.
    const int index = (level % count + count) % count;
    const bt::TemplateRef& source = levels[static_cast<size_t>(index)];
    bt::GameObject* made = source.asset ? Extend::Instantiate(source.asset) : nullptr;
    if (!made) {
        where.append(" has no level: levels[").append(std::to_string(index)).append("] (\"");
        Extend::Error(where.append(source.path).append("\") could not be built"));
        return;
    }
    _curLevel = made->GetComponent<LevelPrefab>();
    if (!_curLevel) {
        where.append(": the root of \"").append(source.path);
        Extend::Error(where.append("\" has no LevelPrefab; it is not a level"));
        Extend::Destory(made);
    }
}

}  // namespace ZOLVEK::Manager
