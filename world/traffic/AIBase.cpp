/*
 * Shared life cycle of pooled traffic agents. Waking resets the marker, picks a look, points its
 * navigation at the marker and then joins the update dispatch; recycling leaves the dispatch
 * again. Subclasses steer by moving the marker and asking whether the look has reached it.
 */
#include "world/traffic/AIBase.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/UpdateManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavDestinationSetter.h"
#include "platform/random/Random.h"

void AIBase::Wake() {
    bt::GameObject* marker = target.Get();
    // A reused agent's marker may still stand where its last drive ended.
    if (marker) marker->GetTransform().SetLocalPosition(bt::Vector3::Zero());
    if (renders.empty()) {
        ReportData("AIBase", "renders lists no look, so it has nothing to show or steer");
    } else {
        const auto c = static_cast<size_t>(bt::Random::Shared().Range(0, static_cast<int>(renders.size())));
        const bt::TemplateRef& look = renders[c];
        using ZOLVEK::Manager::ObjectPool;
        bt::GameObject* current = render.Get();
        // Looks are compared by object name against the pool's name for the template, so renaming
        // a spawned look would make it be swapped instead of kept.
        if (current && look.asset && current->Name() == ObjectPool::TemplateName(*look.asset)) {
            current->GetTransform().SetLocalPosition(bt::Vector3::Zero());
        } else {
            if (current) ObjectPool::Instance()->Destory(current);
            render = ObjectPool::Instance()->Instantiate(look.asset, bt::Vector3::Zero(), bt::Quaternion::Identity(),
                                                        &GetGameObject(), ZOLVEK::Manager::Space::Local);
        }
        // Done for a kept look as well as a new one, so its navigation follows this agent's marker
        // either way.
        if (bt::GameObject* shown = render.Get())
            if (auto* setter = shown->GetComponent<bt::NavDestinationSetter>()) setter->target = marker;
    }
    // Also reached when there is no look, so GameUpdate has to cope with an empty render handle.
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::Update);
}

void AIBase::Recycle() {
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
}

// Measured from the look, which is what navigation moves, not from the agent's own object. Without
// a look or a marker the agent does not count as arrived.
bool AIBase::IsReachTargetPoint() const {
    const bt::GameObject* look = render.Get();
    const bt::GameObject* marker = target.Get();
    if (!look || !marker) return false;
    return bt::Vector3::Distance(look->GetTransform().Position(), marker->GetTransform().Position()) < reachDistance;
}

// Takes a world position, unlike the local reset in Wake; without a marker the call does nothing.
void AIBase::MoveTarget(bt::Vector3 position) {
    if (bt::GameObject* marker = target.Get()) marker->GetTransform().SetPosition(position);
}

void AIBase::ReportData(const char* type, const char* problem) const {
    std::string text(type);
    Extend::Error(text.append(" on ").append(GetGameObject().Path()).append(": ").append(problem));
}
