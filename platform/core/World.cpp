/*
 * Keeps the live objects and components in a table of slots and drives their lifecycle. An id
 * pairs a slot index with a generation, so the creation and teardown passes hold ids instead of
 * pointers and resolve them again after hooks have run. A component goes from attachment through
 * its creation, enable and first-frame hooks to the per-frame walks, which reach it through lists
 * of indices kept by hook. Destruction leaves null entries in the component list, and
 * FlushDestruction later closes those gaps and rebuilds the hook lists.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/ComponentClass.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"

namespace bt {

// With no world alive an id resolves to null, the same answer as for an object that is gone.
Object* ResolveObject(ObjectId id) {
    World* world = World::Current();
    return world ? world->Resolve(id) : nullptr;
}

World::World() {
    if (current) Log::Error("a second world was created while one is alive; the newer one takes over");
    current = this;
    slots.emplace_back();  // index 0 stays empty so a default id never resolves
    components.reserve(1024);
    for (ComponentHook hook : WalkedHooks) hookUsers[static_cast<std::size_t>(hook)].reserve(1024);
    waitingForFirstFrame.reserve(256);
    pendingDestruction.reserve(256);
}

World::~World() {
    // Hooks of dying objects may create others (a singleton asked for while shutting down);
    // keep going until nothing is left, but never forever.
    for (int round = 0; round < 8 && !roots.empty(); ++round) {
        while (!roots.empty()) DestroyObjectNow(roots.back()->Owner());
    }
    // Comes after the objects, whose last hooks may still use this state, and before the frame
    // systems go.
    Statics::ResetAll();
    // Installed in slot order, so gone in the reverse.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) it->reset();
    // A newer world may have taken the pointer over, and the older one going must not clear it.
    if (current == this) current = nullptr;
}

// Takes the most recently freed slot first. Unregister has already raised its generation, so old
// ids stay stale: slot 5 freed at generation 1 is handed out again as {5, 2}, and {5, 1} resolves
// to null.
ObjectId World::Register(Object& object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = &object;
    object.id = {index, slots[index].generation};
    return object.id;
}

// Finds the slot through the id stored in the object, so it must run once per registration and
// while the object is still alive.
void World::Unregister(Object& object) {
    Slot& slot = slots[object.id.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(object.id.index);
}

Object* World::Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    // The reference stays good after the move below: ownership passes to the slot, but the object
    // keeps its place on the heap even when the slot table grows.
    GameObject& object = *owned;
    ObjectId id = Register(object);
    slots[id.index].owned = std::move(owned);
    ++liveObjects;
    // A new object starts as a root even when a parent is given; SetParent then moves it.
    roots.push_back(&object.GetTransform());
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

void World::AddRoot(GameObject& object) { roots.push_back(&object.GetTransform()); }

// Erasing keeps the remaining roots in their order, which the searches follow. An object that is
// not a root is ignored.
void World::RemoveRoot(GameObject& object) {
    auto it = std::find(roots.begin(), roots.end(), &object.GetTransform());
    if (it != roots.end()) roots.erase(it);
}

// The component gets its id, its index and its hook list entries before activation, because its
// creation hook may attach further components that take the next places. While hooks are suspended
// or the object is inactive, activation is left for later.
void World::ComponentAttached(Component& component) {
    ++componentsAttached;
    Register(component);
    component.orderIndex = components.size();
    components.push_back(&component);
    ListHookUsers(static_cast<std::uint32_t>(component.orderIndex));
    if (!hooksSuspended && component.owner->ActiveInHierarchy()) ActivateComponent(component);
}

// Runs the creation hook once in a component's life and the enable hook once for each stretch of
// being enabled. Each flag is set before the hook it guards, so a hook that leads back here does
// not run a second time.
void World::ActivateComponent(Component& c) {
    if (c.destroying) return;
    if (!c.created) {
        c.created = true;
        c.OnCreated();
        // The creation hook may have deactivated the object or disabled the component.
        if (c.destroying || !c.owner->ActiveInHierarchy()) return;
    }
    if (c.enabled && !c.enabledHookRan) {
        c.enabledHookRan = true;
        c.OnEnabled();
        // Not queued once it has started: the first-frame hook comes once, however often the
        // component is enabled again.
        if (!c.started) waitingForFirstFrame.push_back(&c);
    }
}

// Undoes only an enable hook that ran, so a component that was never enabled gets no disable hook
// and a repeated call does nothing.
void World::DeactivateComponent(Component& c) {
    if (!c.enabledHookRan) return;
    c.enabledHookRan = false;
    c.OnDisabled();
}

// Returns without doing anything while a suspension is left, so the caller has to resume hooks
// first.
void World::RunCreationHooks(GameObject& root) {
    if (hooksSuspended || !root.ActiveInHierarchy()) return;
    // Collect first: creation hooks may add objects or re-parent this tree.
    std::vector<ObjectId> ids;
    auto collect = [&](auto& self, GameObject& object) -> void {
        for (const auto& c : object.components) ids.push_back(c->Id());
        for (Transform* child : object.transform.Children()) self(self, child->Owner());
    };
    collect(collect, root);
    // An earlier hook may have destroyed a later component or switched its object off; such
    // entries are passed over.
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Resolve(id)); c && c->owner->ActiveInHierarchy()) ActivateComponent(*c);
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroying) return;
    if (delaySeconds > 0.0f) {
        // A timed request leaves the object unmarked, so it lives on as before and can still be
        // destroyed sooner. At time 10 a delay of 2.5 makes it due at 12.5.
        timedDestruction.push_back({object.Id(), clock.Time() + delaySeconds});
        return;
    }
    MarkDestroying(object);
    // Only the top of the tree is queued; DestroyObjectNow gathers the descendants itself.
    pendingDestruction.push_back(object.Id());
}

void World::MarkDestroying(GameObject& object) {
    object.destroying = true;
    for (const auto& c : object.components) c->destroying = true;
    for (Transform* child : object.transform.Children()) MarkDestroying(child->Owner());
}

void World::Destroy(Component& component) {
    if (component.destroying) return;
    component.destroying = true;
    pendingDestruction.push_back(component.Id());
}

void World::DestroyImmediate(GameObject& object) { DestroyObjectNow(object); }

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

// Ids are gathered first because destruction hooks may create or destroy roots while the list is
// being worked through.
void World::ClearLevel() {
    std::vector<ObjectId> doomed;
    for (Transform* root : roots)
        if (!root->Owner().SurvivesLevelChange()) doomed.push_back(root->Owner().Id());
    for (ObjectId id : doomed)
        if (auto* object = static_cast<GameObject*>(Resolve(id))) DestroyObjectNow(*object);
}

// Works in passes over the ids of the subtree. For a parent A with a child B the order is disable
// A, disable B, destruction hook of A, then of B, release B, release A. Ids whose objects a hook
// has destroyed meanwhile no longer resolve and are skipped.
void World::DestroyObjectNow(GameObject& object) {
    std::vector<ObjectId> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(o.Id());
        for (Transform* child : o.transform.Children()) self(self, child->Owner());
    };
    collect(collect, object);
    // The flags go up before the first hook runs, so no component of the tree can be enabled again
    // from here on.
    MarkDestroying(object);

    // Disable hooks, then destruction hooks, parents before children, components in order.
    for (ObjectId id : subtree)
        if (auto* o = static_cast<GameObject*>(Resolve(id)))
            for (size_t i = 0; i < o->components.size(); ++i) DeactivateComponent(*o->components[i]);
    for (ObjectId id : subtree)
        if (auto* o = static_cast<GameObject*>(Resolve(id)))
            for (size_t i = 0; i < o->components.size(); ++i)
                if (o->components[i]->created) o->components[i]->OnDestroying();

    // The tree leaves its parent before any of it is freed. The top is resolved again, since a
    // hook may have destroyed it.
    if (auto* root = static_cast<GameObject*>(Resolve(object.Id()))) root->transform.DetachFromParent();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (auto* o = static_cast<GameObject*>(Resolve(*it))) ReleaseObject(*o);
}

void World::ReleaseObject(GameObject& object) {
    for (const auto& c : object.components) ForgetComponent(*c);
    if (!object.components.empty()) hasDestroyedComponents = true;
    // Children still listed here were released before; the transform only needs to forget them.
    object.transform.children.clear();
    // Ownership moves to a local, so the object outlives Unregister, which still reads its id, and
    // is deleted when this function returns.
    std::unique_ptr<GameObject> owned = std::move(slots[object.Id().index].owned);
    Unregister(object);
    --liveObjects;
}

void World::DestroyComponentNow(Component& c) {
    c.destroying = true;
    DeactivateComponent(c);
    if (c.created) c.OnDestroying();
    ForgetComponent(c);
    hasDestroyedComponents = true;
    // Erasing it destroys c, so nothing of it is touched after.
    GameObject& owner = *c.owner;
    owner.usedHooksLearnt = 0;
    auto& list = owner.components;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

// Nulls the entry in place instead of erasing it: a walk may be under way, and the indices of the
// components behind it must hold until the flush.
void World::ForgetComponent(Component& c) {
    components[c.orderIndex] = nullptr;
    if (!c.started) std::replace(waitingForFirstFrame.begin(), waitingForFirstFrame.end(), &c, static_cast<Component*>(nullptr));
    Unregister(c);
}

// Due timed requests join the pending queue, the queue is worked off, then the lists are
// compacted. Compaction changes indices, so this must not be called from inside a hook walk.
void World::FlushDestruction() {
    float now = clock.Time();
    for (size_t i = 0; i < timedDestruction.size();) {
        if (timedDestruction[i].dueTime <= now) {
            if (auto* o = static_cast<GameObject*>(Resolve(timedDestruction[i].id))) Destroy(*o);
            // The last entry fills the gap, so i stays where it is to look at the one moved in.
            timedDestruction[i] = timedDestruction.back();
            timedDestruction.pop_back();
        } else {
            ++i;
        }
    }
    // Destruction hooks may ask for more destruction; those go in this same flush.
    for (size_t i = 0; i < pendingDestruction.size(); ++i) {
        // Something that already went, for example with its parent, resolves to null, and both
        // casts then fail.
        Object* target = Resolve(pendingDestruction[i]);
        if (auto* object = dynamic_cast<GameObject*>(target))
            DestroyObjectNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            DestroyComponentNow(*component);
    }
    pendingDestruction.clear();

    // Survivors move down in creation order: [A, null, C] becomes [A, C], and C's orderIndex goes
    // from 2 to 1. The hook lists store these indices, so they are rebuilt from nothing
    // afterwards.
    if (hasDestroyedComponents) {
        size_t kept = 0;
        for (Component* c : components)
            if (c) {
                c->orderIndex = kept;
                components[kept++] = c;
            }
        components.resize(kept);
        for (ComponentHook hook : WalkedHooks) hookUsers[static_cast<std::size_t>(hook)].clear();
        for (size_t i = 0; i < components.size(); ++i) ListHookUsers(static_cast<std::uint32_t>(i));
        std::erase(waitingForFirstFrame, nullptr);
        hasDestroyedComponents = false;
    }
}

// One event is walked to its end before the next begins, so a component disabled by the first
// event no longer gets the second.
void World::DeliverKeyEvents(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& event : events) WalkStarted(ComponentHook::Key, [&](Component& c) { c.OnKey(event); });
}

// Sets the started flag that WalkStarted asks for, so a component's first-frame hook comes before
// its key, physics and frame hooks.
void World::RunFirstFrameHooks() {
    // Components that become enabled during this walk are appended and start in it too.
    for (size_t i = 0; i < waitingForFirstFrame.size(); ++i) {
        Component* c = waitingForFirstFrame[i];
        // An inactive entry is dropped with the list; as it has not started, its next enabling
        // queues it again.
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->OnFirstFrame();
    }
    waitingForFirstFrame.clear();
}

// Indices arrive in rising order, both on attachment and in the rebuild, so appending keeps
// creation order.
void World::ListHookUsers(std::uint32_t at) {
    const ComponentClass& componentClass = components[at]->Class();
    for (ComponentHook hook : WalkedHooks)
        if (componentClass.Uses(hook)) hookUsers[static_cast<std::size_t>(hook)].push_back(at);
}

// Compacts the list while walking it. The write position never passes the read position: with
// users [0, 3, 5] and component 3 destroyed, 5 moves to the second place and the list ends as [0,
// 5].
template <typename Call>
void World::WalkStarted(ComponentHook hook, Call call) {
    std::vector<std::uint32_t>& users = hookUsers[static_cast<std::size_t>(hook)];
    // By index against the live length: components added during the walk are listed at the end,
    // not started yet, and kept for the next walk; destroyed ones are null and dropped.
    size_t kept = 0;
    for (size_t k = 0; k < users.size(); ++k) {
        const std::uint32_t at = users[k];
        Component* c = components[at];
        if (!c || !c->Class().Uses(hook)) continue;
        // Kept even when the call below is skipped, so a component that is disabled now is met
        // again once it is enabled.
        users[kept++] = at;
        if (c->started && c->IsActiveAndEnabled()) call(*c);
    }
    users.resize(kept);
}

void World::RunPhysicsStepHooks() {
    WalkStarted(ComponentHook::PhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
}

void World::RunFrameHooks() {
    WalkStarted(ComponentHook::Frame, [](Component& c) { c.OnFrame(); });
}

void World::RunAfterFrameHooks() {
    WalkStarted(ComponentHook::AfterFrame, [](Component& c) { c.OnAfterFrame(); });
}

// The system must not be null, as it is asked for its slot first. A refused one is destroyed with
// the argument.
bool World::InstallSystem(std::unique_ptr<FrameSystem> system) {
    std::unique_ptr<FrameSystem>& slot = systems[static_cast<std::size_t>(system->GetSlot())];
    if (slot) {
        Log::Error("a frame system was installed twice in slot " +
                   std::to_string(static_cast<int>(system->GetSlot())) + "; the first one stays");
        return false;
    }
    slot = std::move(system);
    return true;
}

namespace {

// The first active object, depth first from the roots in their order, that `matches`; no list is
// built, since the main camera is looked up this way every frame.
template <typename Match>
GameObject* FirstActive(const std::vector<Transform*>& roots, const Match& matches) {
    auto search = [&](auto& self, Transform* t) -> GameObject* {
        GameObject& o = t->Owner();
        // An inactive object ends the search of its whole branch.
        if (!o.ActiveInHierarchy()) return nullptr;
        if (matches(o)) return &o;
        for (Transform* child : t->Children())
            if (GameObject* found = self(self, child)) return found;
        return nullptr;
    };
    for (Transform* root : roots)
        if (GameObject* found = search(search, root)) return found;
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
    return FirstActive(roots, [&](const GameObject& o) { return o.Name() == name; });
}

// Appends without clearing, so a caller that reuses its buffer has to empty it first.
void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto search = [&](auto& self, Transform* t) -> void {
        GameObject& o = t->Owner();
        if (!o.ActiveInHierarchy()) return;
        if (o.Tag() == tag) out.push_back(&o);
        for (Transform* child : t->Children()) self(self, child);
    };
    for (Transform* root : roots) search(search, root);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    return FirstActive(roots, [&](const GameObject& o) { return o.Tag() == tag; });
}

// "A/B/C" looks for a root named A and asks it for "B/C". If several roots share the name, the
// next is tried when one does not have the rest of the path.
GameObject* World::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots) {
        if (root->Owner().Name() != rootName) continue;
        if (slash == std::string_view::npos) return &root->Owner();
        if (Transform* found = root->Find(path.substr(slash + 1))) return &found->Owner();
    }
    return nullptr;
}

}  // namespace bt
