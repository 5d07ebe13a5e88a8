#pragma once
// Everything spawned during play comes from here and goes back here. Pools are found by key: the
// last part of an asset path ("Prefabs/Car" -> "Car") or a template's name on the way out, the
// object's name on the way back; a key without a pool gets one on first use. Scene-object pools
// (Instantiate(...)) and component pools (Instantiate<T>(...)) are two families side by side,
// and under one key a component pool serves one type: the first request decides, and a request
// for another type is logged and refused (Free releases the key whatever its type).
// In both families every take wakes, and every return recycles, each IPool component of the object.
// Callers must accept nullptr from every Instantiate.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Extend.h"
#include "framework/Manager/Pool.h"
#include "framework/Manager/PoolBase.h"
#include "framework/Manager/PoolMessages.h"
#include "framework/Manager/Singleton.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ZOLVEK::Manager {

enum class Space { World = 0, Local = 1 };

class ObjectPool final : public Singleton<ObjectPool> {
public:
    using TemplatePtr = std::shared_ptr<const bt::Template>;
    static constexpr int MaxCount = 10000;
    static constexpr std::string_view RootName = "[ObjectPool]";

    // An active "[ObjectPool]" if the scene has one, else a new one that survives level changes.
    bt::GameObject* Root();

    template <Poolable T = bt::GameObject>
    T* Instantiate(std::string_view path) {
        return Take<T>(KeyOf(path), path);
    }
    // Keeps the world pose; parent nullptr makes it a root object.
    template <Poolable T = bt::GameObject>
    T* Instantiate(std::string_view path, bt::GameObject* parent) {
        return Parented(Instantiate<T>(path), parent);
    }
    template <Poolable T = bt::GameObject>
    T* Instantiate(std::string_view path, bt::Vector3 position, bt::Quaternion rotation) {
        return Placed(Instantiate<T>(path), position, rotation, Space::World);
    }
    template <Poolable T = bt::GameObject>
    T* Instantiate(std::string_view path, bt::Vector3 position, bt::Quaternion rotation,
                   bt::GameObject* parent, Space space) {
        return Placed(Instantiate<T>(path, parent), position, rotation, space);
    }

    template <Poolable T = bt::GameObject>
    T* Instantiate(const TemplatePtr& source) {
        if (!source) {
            PoolMessages::NoTemplate();
            return nullptr;
        }
        return Take<T>(TemplateName(*source), source);
    }
    template <Poolable T = bt::GameObject>
    T* Instantiate(const TemplatePtr& source, bt::GameObject* parent) {
        return Parented(Instantiate<T>(source), parent);
    }
    template <Poolable T = bt::GameObject>
    T* Instantiate(const TemplatePtr& source, bt::Vector3 position, bt::Quaternion rotation) {
        return Placed(Instantiate<T>(source), position, rotation, Space::World);
    }
    template <Poolable T = bt::GameObject>
    T* Instantiate(const TemplatePtr& source, bt::Vector3 position, bt::Quaternion rotation,
                   bt::GameObject* parent, Space space) {
        return Placed(Instantiate<T>(source, parent), position, rotation, space);
    }

    // Into the pool of its name; a name no pool has yet gets a pool made for it.
    template <Poolable T>
    void Destory(T* item) {
        if (!item) return;
        if (std::shared_ptr<Pool<T>> pool = PoolFor<T>(SceneObjectOf(*item).Name())) pool->Destory(item);
    }

    // Releases the whole pool of its name; logs " 池子不存在！" after the name when there is none.
    template <Poolable T>
    void Free(T* item) {
        if (!item) return;
        auto& map = MapOf<T>();
        const std::string& name = SceneObjectOf(*item).Name();
        auto found = map.find(name);
        if (found == map.end()) {
            PoolMessages::NoPool(name);
            return;
        }
        std::shared_ptr<PoolBase> pool = std::move(found->second);
        map.erase(found);
        pool->Free();
    }

    // "Prefabs/Car" -> "Car"; a path without "/" is its own key.
    static std::string_view KeyOf(std::string_view path);
    // The root object's "name", else the last part of its asset path.
    static std::string_view TemplateName(const bt::Template& source);

private:
    friend class Singleton<ObjectPool>;
    ObjectPool() = default;

    template <Poolable T>
    auto& MapOf() {
        if constexpr (std::same_as<T, bt::GameObject>)
            return SceneObjectMap;
        else
            return ObjectPoolMap;
    }

    template <Poolable T>
    std::shared_ptr<Pool<T>> PoolFor(std::string_view key) {
        auto& map = MapOf<T>();
        if (auto found = map.find(key); found != map.end()) {
            std::shared_ptr<Pool<T>> pool = std::dynamic_pointer_cast<Pool<T>>(found->second);
            if (!pool) PoolMessages::OtherType("ObjectPool", key, bt::ShortTypeName<T>());
            return pool;
        }
        bt::GameObject* root = Root();
        if (!root) return nullptr;
        auto pool = std::make_shared<Pool<T>>();
        pool->Init(*root, key, MaxCount);
        map.emplace(std::string(key), pool);
        return pool;
    }

    // The pool is held while it works: a Wake may free its own key.
    template <Poolable T, typename Source>
    T* Take(std::string_view key, const Source& source) {
        std::shared_ptr<Pool<T>> pool = PoolFor<T>(key);
        return pool ? pool->Instantiate(source) : nullptr;
    }

    template <Poolable T>
    static T* Parented(T* item, bt::GameObject* parent) {
        if (item) Extend::SetParent(&SceneObjectOf(*item), parent, false);
        return item;
    }

    template <Poolable T>
    static T* Placed(T* item, bt::Vector3 position, bt::Quaternion rotation, Space space) {
        if (!item) return nullptr;
        bt::Transform& transform = SceneObjectOf(*item).GetTransform();
        if (space == Space::Local) {
            transform.SetLocalPosition(position);
            transform.SetLocalRotation(rotation);
        } else {
            transform.SetPosition(position);
            transform.SetRotation(rotation);
        }
        return item;
    }

    std::map<std::string, std::shared_ptr<PoolBase>, std::less<>> ObjectPoolMap;
    std::map<std::string, std::shared_ptr<Pool<>>, std::less<>> SceneObjectMap;
    bt::Handle<bt::GameObject> root;
};

}  // namespace ZOLVEK::Manager
