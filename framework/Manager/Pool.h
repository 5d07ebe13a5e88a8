#pragma once
// One key's pool: Pool<> keeps scene objects, Pool<T> keeps the T component of them. Every object
// it makes is named after the pool, so a returned object finds its way back by its name alone.
//
// Queue entries: a made object is queued at once, every return queues it once more, every take
// takes one entry out. An object may thus stand in the queue twice, or while in use; a take skips
// what is in use (active) and drops what was destroyed, and the limit counts entries, repeats
// included. Every take and every return starts a new use of the object (PoolUse), before its
// components hear of it.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Extend.h"
#include "framework/Manager/IPool.h"
#include "framework/Manager/PoolBase.h"
#include "framework/Manager/PoolCalls.h"
#include "framework/Manager/PoolMessages.h"
#include "framework/Manager/PoolQueue.h"
#include "framework/Manager/PoolUse.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace ZOLVEK::Manager {

template <typename T>
concept PooledComponent = std::derived_from<T, bt::Component> && std::derived_from<T, IPool>;
template <typename T>
concept Poolable = std::same_as<T, bt::GameObject> || PooledComponent<T>;

template <Poolable T>
bt::GameObject& SceneObjectOf(T& item) {
    if constexpr (std::same_as<T, bt::GameObject>)
        return item;
    else
        return item.GetGameObject();
}

template <Poolable T = bt::GameObject>
class Pool final : public PoolBase {
public:
    // Makes the pool's own scene object, named `name`, under root.
    Pool& Init(bt::GameObject& root, std::string_view name, int maxCount) {
        this->name = name;
        poolParent = &root.GetWorld().CreateObject(this->name, &root.GetTransform());
        this->maxCount = maxCount;
        pool.Clear();
        return *this;
    }

    // A free one back in use, else a new copy of the template at `path`; nullptr at the limit
    // or without a template (a template for Pool<T> needs a T on its root object).
    T* Instantiate(std::string_view path) {
        T* found = nullptr;
        if (!TryGetFree(found) || found) return found;
        std::shared_ptr<const bt::Template> source = Extend::Load<bt::Template>(path);
        if (!source) {
            PoolMessages::MissingTemplate(path, MissingLabel());
            return nullptr;
        }
        return Create(source, path);
    }
    T* Instantiate(const std::shared_ptr<const bt::Template>& source) {
        T* found = nullptr;
        if (!TryGetFree(found) || found) return found;
        if (!source) {
            PoolMessages::MissingTemplate("", MissingLabel());
            return nullptr;
        }
        return Create(source, source->assetPath);
    }

    // Parks it under the pool's object, inactive; objects no pool made are taken in as well.
    void Destory(T* item) {
        if (!item) return;
        bt::GameObject& object = SceneObjectOf(*item);
        PoolUse::Next(object);
        PoolCalls::Recycle(object);
        Extend::SetParent(&object, poolParent.Get(), false);
        object.SetActive(false);
        pool.Enqueue(item);
    }

    // Destroys every queued object and the pool's own object (with whatever is still under it)
    // at the end of the frame.
    void Free() override {
        pool.ForEach([](const bt::Handle<T>& entry) {
            if (T* item = entry.Get()) Extend::Destory(&SceneObjectOf(*item));
        });
        Extend::Destory(poolParent.Get());
        pool.Clear();
        maxCount = 0;
    }

private:
    static constexpr bool kSceneObjects = std::same_as<T, bt::GameObject>;

    bool TryGetFree(T*& found) {
        bt::Handle<T> entry;
        if (pool.TakeFirstFree(entry, [](const bt::Handle<T>& queued) {
                T* item = queued.Get();
                if (!item || SceneObjectOf(*item).IsDestroying()) return EntryState::Gone;
                return SceneObjectOf(*item).ActiveSelf() ? EntryState::InUse : EntryState::Free;
            })) {
            found = entry.Get();
            SceneObjectOf(*found).SetActive(true);
            PoolUse::Next(SceneObjectOf(*found));
            PoolCalls::Wake(SceneObjectOf(*found));
            return true;
        }
        if (pool.Count() < maxCount) return true;
        PoolMessages::Full(kSceneObjects ? std::string("Pool")
                                         : "Pool<" + std::string(bt::ShortTypeName<T>()) + ">");
        return false;
    }

    T* Create(const std::shared_ptr<const bt::Template>& source, std::string_view path) {
        bt::GameObject* copy = Extend::Instantiate(source);
        T* made = copy ? Typed(*copy) : nullptr;
        if (!made) {
            if (copy) copy->GetWorld().DestroyImmediate(*copy);
            PoolMessages::MissingTemplate(path, MissingLabel());
            return nullptr;
        }
        copy->SetName(name);
        // An inactive template would give a copy that already looks free.
        copy->SetActive(true);
        pool.Enqueue(made);
        PoolUse::Next(*copy);
        PoolCalls::Wake(*copy);
        return made;
    }

    static T* Typed(bt::GameObject& copy) {
        if constexpr (kSceneObjects)
            return &copy;
        else
            return copy.GetComponent<T>();
    }

    std::string_view MissingLabel() const {
        if constexpr (kSceneObjects)
            return name;
        else
            return bt::ShortTypeName<T>();
    }

    PoolQueue<bt::Handle<T>> pool;
    std::string name;
};

}  // namespace ZOLVEK::Manager
