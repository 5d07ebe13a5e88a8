#pragma once
// The live scene: every object and component, their lifecycle, and the services that components
// reach through it (clock, input, stored settings, frame systems). One world exists at a time;
// destroying it tears down every object and every process-wide state (singletons included).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/screen/Screen.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/Clock.h"

namespace bt {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Deferred: the object (with its subtree) goes at the end of the frame, or once
    // delaySeconds of game time have passed.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every root object that does not survive level changes.
    void ClearLevel();

    // Active objects only, in hierarchy order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // "Root/Child/Leaf" from a root object, inactive objects included.
    GameObject* FindByPath(std::string_view path) const;
    std::vector<Transform*>& RootTransforms() { return roots; }
    int ObjectCount() const { return liveObjects; }
    // Grows with every component attached anywhere: what was worked out from an object's
    // components before may be missing one since.
    std::uint64_t ComponentsAttached() const { return componentsAttached; }

    Clock& GetClock() { return clock; }
    Input& GetInput() { return input; }
    Screen& GetScreen() { return screen; }
    ISettingsStore& Settings() { return *settings; }
    // The store is not owned; nullptr goes back to the world's own memory store.
    void SetSettings(ISettingsStore* store) { settings = store ? store : &memorySettings; }

    // Takes the system into its slot; false, logged, when the slot is taken. The engine installs
    // every system once; they live until the world goes, after its last object.
    bool InstallSystem(std::unique_ptr<FrameSystem> system);
    // The system in T's slot, nullptr in a world without an engine. Never creates one.
    template <typename T>
    T* GetSystem() const {
        return static_cast<T*>(systems[static_cast<std::size_t>(T::Slot)].get());
    }
    FrameSystem* SystemIn(SystemSlot slot) const { return systems[static_cast<std::size_t>(slot)].get(); }

    // Template instantiation builds a whole tree before any hook runs, then runs the creation
    // hooks of the tree at once, like a single add. Suspensions nest.
    void SuspendHooks() { ++hooksSuspended; }
    void ResumeHooks() {
        if (hooksSuspended > 0) --hooksSuspended;
    }
    bool HooksSuspended() const { return hooksSuspended > 0; }
    void RunCreationHooks(GameObject& root);

    // Frame stages, in the order the engine calls them.
    void RunFirstFrameHooks();
    // Each event to every started, enabled component on an active object, in creation order.
    void DeliverKeyEvents(const std::vector<KeyEvent>& events);
    void RunPhysicsStepHooks();
    void RunFrameHooks();
    void RunAfterFrameHooks();
    void FlushDestruction();

    Object* Resolve(ObjectId id) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Slot {
        Object* object = nullptr;
        std::unique_ptr<GameObject> owned;  // set for scene objects; components live in their object
        std::uint32_t generation = 1;
    };
    struct TimedDestruction {
        ObjectId id;
        float dueTime;
    };

    ObjectId Register(Object& object);
    void Unregister(Object& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);

    void ComponentAttached(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(GameObject& object);
    void ForgetComponent(Component& component);
    void MarkDestroying(GameObject& object);
    template <typename Call>
    void WalkStarted(ComponentHook hook, Call call);

    static inline World* current = nullptr;

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Transform*> roots;
    // The hooks walked over every component; the trigger hooks go pair by pair instead.
    static constexpr ComponentHook WalkedHooks[] = {ComponentHook::Frame, ComponentHook::PhysicsStep,
                                                    ComponentHook::AfterFrame, ComponentHook::Key};
    void ListHookUsers(std::uint32_t at);

    std::vector<Component*> components;  // creation order; destroyed ones null until compaction
    std::uint64_t componentsAttached = 0;
    // By hook: the places in `components` of those whose class may use it, in creation order, so a
    // walk meets only them. A walk drops the ones gone or whose class turned out to leave it alone.
    std::array<std::vector<std::uint32_t>, ComponentHookCount> hookUsers;
    std::vector<Component*> waitingForFirstFrame;
    std::vector<ObjectId> pendingDestruction;
    std::vector<TimedDestruction> timedDestruction;
    std::vector<ObjectId> scratchIds;
    bool hasDestroyedComponents = false;
    int hooksSuspended = 0;
    int liveObjects = 0;

    Clock clock;
    Input input;
    Screen screen;
    MemorySettingsStore memorySettings;
    ISettingsStore* settings = &memorySettings;
    std::array<std::unique_ptr<FrameSystem>, SystemSlotCount> systems;
};

}  // namespace bt
