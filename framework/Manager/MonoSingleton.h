#pragma once
// Component singleton: one live T, created on demand on a scene object of its own named "[T]".
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace ZOLVEK::Manager {

template <typename T>
class MonoSingleton : public bt::Component {
public:
    // nullptr only when no world exists.
    static T* Instance() {
        if (!instance) {
            bt::World* world = bt::World::Current();
            if (!world) {
                bt::Log::Error(std::string(bt::TypeName<T>()) + ": no world to create the singleton in");
                return nullptr;
            }
            std::string name = "[";
            name.append(bt::ShortTypeName<T>()).append("]");
            bt::GameObject& object = world->CreateObject(std::move(name));
            instance = &object.AddComponent<T>();
        }
        return instance.Get();
    }
    // The live one, or nullptr; never creates.
    static T* Existing() { return instance.Get(); }

protected:
    // Subclasses that override this call it first. A duplicate asks for its object's
    // destruction and the subclass's own step still runs after it.
    void OnCreated() override {
        if (instance) {
            GetGameObject().GetWorld().Destroy(GetGameObject());
            return;
        }
        instance = static_cast<T*>(this);
        GetGameObject().SetSurvivesLevelChange(true);
        if (!resetRegistered) {
            resetRegistered = true;
            bt::Statics::OnReset([] {
                instance.Reset();
                resetRegistered = false;
            });
        }
    }
    void OnDestroying() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline bt::Handle<T> instance;
    static inline bool resetRegistered = false;
};

}  // namespace ZOLVEK::Manager
