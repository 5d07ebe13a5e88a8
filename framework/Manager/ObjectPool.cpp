/*
 * Settles which scene object the pools hang under and which key a path or template falls under.
 */
#include "framework/Manager/ObjectPool.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace ZOLVEK::Manager {

bt::GameObject* ObjectPool::Root() {
    if (root) return root.Get();
    bt::World* world = bt::World::Current();
    if (!world) {
        bt::Log::Error("ObjectPool: no world to keep the pools in");
        return nullptr;
    }
    bt::GameObject* found = world->Find(RootName);
    // An object found by name is used as it stands; only a new one is passed to DontDestory.
    root = found ? found : Extend::DontDestory(&world->CreateObject(std::string(RootName)));
    return root.Get();
}

std::string_view ObjectPool::KeyOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The result is a view into path, so it must not outlive it; "A/B/" gives an empty key.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ObjectPool::TemplateName(const bt::Template& source) {
    const auto name = source.root.find("name");
    if (name != source.root.end() && name->is_string()) return name->get_ref<const std::string&>();
    return KeyOf(source.assetPath);
}

}  // namespace ZOLVEK::Manager
