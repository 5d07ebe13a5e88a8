#include "world/traffic/Car.h"

#include <vector>

#include "framework/Manager/ObjectPool.h"
#include "framework/Manager/PoolHandle.h"
#include "framework/TimeHelp.h"
#include "framework/UpdateManager.h"
#include "platform/core/Transform.h"
#include "world/level/SceneManager.h"
#include "world/locks/Toll.h"

namespace {
// Within this of its final point a car keeps its end toll's arm up.
constexpr float NearToll = 5.0f;
}  // namespace

void Car::OnCreated() {
    animPath.reserve(4);
    if (const bt::GameObject* view = virCamera.Get()) offset = view->GetTransform().LocalPosition();
}

void Car::Wake() {
    AIBase::Wake();
    if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing()) scenes->cars.emplace_back(this);
}

void Car::Recycle() {
    AIBase::Recycle();
    // The pool has already ended this use, so this car's entry is the one that reads as absent.
    if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing())
        std::erase_if(scenes->cars, [](const auto& car) { return !car; });
    animPath.clear();
    onHalfAnim = nullptr;
}

bt::Vector3 Car::renderPos() const {
    const bt::GameObject* look = render.Get();
    return look ? look->GetTransform().Position() : GetTransform().Position();
}

void Car::SetEndToll(Toll& toll) {
    endToll = &toll;
    if (const bt::GameObject* exit = toll.die.Get()) MoveTarget(exit->GetTransform().Position());
}

void Car::SetAnimPath(Toll& toll, HalfAnimAction halfAnim, const std::vector<bt::Vector3>& positions) {
    endToll = &toll;
    if (positions.empty()) {
        ReportData("Car", "SetAnimPath needs at least one position");
        return;
    }
    animPath.assign(positions.begin() + 1, positions.end());
    MoveTarget(positions[0]);
    if (bt::GameObject* view = virCamera.Get()) view->SetActive(true);
    if (halfAnim) {
        // The callback is added to what is there: several half-way listeners all run.
        if (onHalfAnim)
            onHalfAnim = [first = std::move(onHalfAnim), second = std::move(halfAnim)](Car& car) {
                first(car);
                second(car);
            };
        else
            onHalfAnim = std::move(halfAnim);
    }
}

void Car::GameUpdate() {
    const bt::Vector3 look = renderPos();
    if (bt::GameObject* view = virCamera.Get()) view->GetTransform().SetPosition(look + offset);
    const bt::GameObject* marker = target.Get();
    if (!marker || bt::Vector3::Distance(look, marker->GetTransform().Position()) >= NearToll) return;
    if (animPath.empty()) {
        if (Toll* toll = endToll.Get()) toll->TrapAnim(false);
        if (IsReachTargetPoint()) {
            if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
            ZOLVEK::Manager::ObjectPool::Instance()->Destory(this);
        }
        return;
    }
    if (!IsReachTargetPoint()) return;
    MoveTarget(animPath.front());
    animPath.erase(animPath.begin());
    if (onHalfAnim) onHalfAnim(*this);
    // Only for this drive: the camera of the car's next use is not switched off by this one.
    TimeHelp::Delay(
        this,
        [self = ZOLVEK::Manager::PoolHandle<Car>(this)] {
            if (Car* live = self.Get())
                if (bt::GameObject* view = live->virCamera.Get()) view->SetActive(false);
        },
        1.0f);
}
