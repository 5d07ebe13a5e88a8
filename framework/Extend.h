#pragma once
// The game's everyday helpers: log lines with colour and size markup, short numbers, and thin
// wrappers over creating, parenting, finding and destroying scene objects. Every pointer taken
// here may be null; the call then does nothing and returns nullptr.
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Picture.h"

namespace ExtendDetail {
template <typename M>
concept Printable = requires(std::ostream& out, const M& message) {
    out << message;
};
}  // namespace ExtendDetail

class Extend {
public:
    Extend() = delete;

    template <ExtendDetail::Printable M>
    static void Log(const M& message) {
        Write(bt::LogLevel::Info, message);
    }
    template <ExtendDetail::Printable M>
    static void Warn(const M& message) {
        Write(bt::LogLevel::Warning, message);
    }
    template <ExtendDetail::Printable M>
    static void Error(const M& message) {
        Write(bt::LogLevel::Error, message);
    }

    // "<color=red>str</color>"
    static std::string Colorful(std::string_view str, std::string_view color);
    // "<color=#FFEB04>str</color>": red, green and blue only, alpha left out.
    static std::string Colorful(std::string_view str, bt::Color color);
    static std::string Size(std::string_view str, int size);
    // "1234567" -> "1.234M": four leading digits at most, cut rather than rounded.
    static std::string ShortNumStr(std::string_view num);

    // The object tagged "Player", remembered once found; looked up again once it is gone.
    static bt::GameObject* Player();
    static bt::GameObject* DontDestory(bt::GameObject* go);

    // Each asset type adds its own specialisation; templates come back cached, nullptr when missing.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path);

    // A root-level copy, where the original is or at the given place; its creation hooks run once
    // it is placed. The copy carries the original's name.
    static bt::GameObject* Instantiate(bt::GameObject* original);
    static bt::GameObject* Instantiate(bt::GameObject* original, bt::Vector3 position,
                                       bt::Quaternion rotation);
    static bt::GameObject* Instantiate(const std::shared_ptr<const bt::Template>& source);
    static bt::GameObject* Instantiate(const std::shared_ptr<const bt::Template>& source,
                                       bt::Vector3 position, bt::Quaternion rotation);
    // The copy's counterpart of com: with two T on one object, the copy of the second is the second.
    template <std::derived_from<bt::Component> T>
    static T* Instantiate(T* com) {
        return com ? CounterpartOf(*com, CopyOf(com->GetGameObject(), nullptr)) : nullptr;
    }
    template <std::derived_from<bt::Component> T>
    static T* Instantiate(T* com, bt::Vector3 position, bt::Quaternion rotation) {
        const Placement at{position, rotation};
        return com ? CounterpartOf(*com, CopyOf(com->GetGameObject(), &at)) : nullptr;
    }

    // time 0: at the end of this frame; otherwise after that many seconds of game time.
    static void Destory(bt::GameObject* go, float time = 0.0f);
    template <std::derived_from<bt::Component> T>
    static void Destory(T* com, float time = 0.0f) {
        if (com) Destory(&com->GetGameObject(), time);
    }

    // isUI false keeps the world position, rotation and scale; true keeps the local ones. A null
    // parent makes the child a root object.
    static bt::GameObject* SetParent(bt::GameObject* child, bt::GameObject* parent, bool isUI);
    template <std::derived_from<bt::Component> T>
    static T* SetParent(T* child, bt::Component* parent, bool isUI) {
        if (child) SetParent(&child->GetGameObject(), parent ? &parent->GetGameObject() : nullptr, isUI);
        return child;
    }

    // The T on the object at `path` ("a/b") below parent, inactive objects included.
    template <typename T>
    static T* GetComponent(bt::GameObject* parent, std::string_view path) {
        if (!parent) return nullptr;
        bt::Transform* found = parent->GetTransform().Find(path);
        return found ? found->Owner().GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* GetComponent(bt::Component* parent, std::string_view path) {
        return parent ? GetComponent<T>(&parent->GetGameObject(), path) : nullptr;
    }

    // The T on a panel's own scene object; any panel type with a `sceneObject` handle (the UI layer's
    // UIComponent, which the framework sits below). nullptr while the panel has no object.
    template <typename T, typename Panel>
        requires requires(const Panel& panel) { panel.sceneObject.Get(); }
    static T* GetComponent(const Panel& com) {
        bt::GameObject* object = com.sceneObject.Get();
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Its mesh's bounding-box size, axis by axis times its world scale; zero without a mesh.
    static bt::Vector3 GetSize(bt::GameObject* go);
    // A screen point (pixels, y up) in units of the UI root "[UI]", relative to its centre. The
    // screen's half size is a whole pixel, so an odd size loses the half.
    static bt::Vector2 ScreenToUGUI(bt::Vector2 screenPosition);
    // A world point as the camera tagged "MainCamera" sees it, in the same units; (0, 0) without that
    // camera.
    static bt::Vector2 WorldToUGUI(bt::Vector3 worldPosition);

    // Whether any UI element lies under the screen point. Without an event system there is no
    // telling, so the whole screen counts as covered.
    static bool IsPointerOverUiObject(bt::Vector2 screenPosition);

    // A readable copy of a texture as the current world's renderer holds it; nullopt, logged, when
    // nothing there draws (no render system, or a device without textures).
    static std::optional<bt::PixelImage> TextureToTexture2D(const bt::Picture& texture);

private:
    struct Placement {
        bt::Vector3 position;
        bt::Quaternion rotation;
    };

    template <typename M>
    static void Write(bt::LogLevel level, const M& message) {
        if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            bt::Log::Write(level, message);
        } else {
            std::ostringstream text;
            text << message;
            bt::Log::Write(level, text.str());
        }
    }

    // Hooks wait until the copy is placed, so they see where it will live.
    static bt::GameObject* CopyOf(bt::GameObject& original, const Placement* at);
    static bt::GameObject* Build(const bt::Template& source, const Placement* at);
    static void Place(bt::GameObject& copy, const Placement* at);

    template <typename T>
    static T* CounterpartOf(const T& com, bt::GameObject* copy) {
        if (!copy) return nullptr;
        int rank = 0;
        for (const auto& c : com.GetGameObject().Components()) {
            if (c.get() == &com) break;
            if (bt::ComponentAs<const T>(*c)) ++rank;
        }
        for (const auto& c : copy->Components())
            if (auto* typed = bt::ComponentAs<T>(*c); typed && rank-- == 0) return typed;
        return nullptr;
    }

    static inline bt::Handle<bt::GameObject> player;
    static inline bool playerResetRegistered = false;
};

template <>
std::shared_ptr<const bt::Template> Extend::Load<bt::Template>(std::string_view path);
