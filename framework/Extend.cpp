/*
 * Builds log markup and short numbers, copies, places and destroys scene objects, and converts
 * points into UI units. Object copies go through CopyOf and template copies through Build; both
 * suspend the world's hooks, create, place and resume, and only then run the creation hooks. A
 * missing world, database or input object mostly ends in a null or zero result that the caller has
 * to test. What stays between calls is the player handle with its reset flag, and the hit list of
 * the pointer test.
 */
#include "framework/Extend.h"

#include <array>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Statics.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/ui/RectLayout.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace {

// Suffix of each group of three digits past the first; anything longer than the table is "E".
constexpr std::array<std::string_view, 24> kGroupSuffixes = {
    "",  "K", "M",  "B",  "t",  "q",  "Q", "S", "O", "n",  "d",  "U",
    "D", "T", "Qt", "Qd", "Sd", "St", "N", "v", "c", "AM", "PM", "Af",
};

// The path only serves the log line; the caller still gets nullptr and has to test it.
bt::AssetDatabase* Database(std::string_view path) {
    bt::AssetDatabase* database = bt::AssetDatabase::Current();
    if (!database) {
        std::string text = "Extend: no asset database for \"";
        bt::Log::Error(text.append(path).append("\""));
    }
    return database;
}

}  // namespace

std::string Extend::Colorful(std::string_view str, std::string_view color) {
    std::string text = "<color=";
    text.append(color).append(">").append(str).append("</color>");
    return text;
}

std::string Extend::Colorful(std::string_view str, bt::Color color) {
    std::string value = "#";
    value += color.ToHexRGB();
    return Colorful(str, value);
}

std::string Extend::Size(std::string_view str, int size) {
    std::string text = "<size=";
    text.append(std::to_string(size)).append(">").append(str).append("</size>");
    return text;
}

// Works on the text, so the length is not bound by an integer type, but every character counts as
// a digit. "1234567" has group (7 - 1) / 3 = 2, hence "M", a lead of "1" and a fraction of "234".
// "1200" leaves the fraction "200", which is trimmed to "2" and gives "1.2K".
std::string Extend::ShortNumStr(std::string_view num) {
    const size_t length = num.size();
    // Length 0 is kept apart because the unsigned length - 1 would wrap round.
    const size_t group = length == 0 ? 0 : (length - 1) / 3;
    std::string text;
    if (length < 4) {
        text = num;
    } else {
        // Lead and fraction always make four digits together; the rest is cut, never rounded.
        const size_t leadLength = (length - 1) % 3 + 1;
        // The lead has one to three digits: "12345" splits into "12" and "34".
        text = num.substr(0, leadLength);
        std::string_view fraction = num.substr(leadLength, 4 - leadLength);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        if (!fraction.empty()) text.append(".").append(fraction);
    }
    // The last table entry, group 23, serves up to 72 digits; 73 digits make group 24 and get "E".
    text += group < kGroupSuffixes.size() ? kGroupSuffixes[group] : "E";
    return text;
}

// A failed search stores nothing, so without a player each call searches the world again.
bt::GameObject* Extend::Player() {
    if (player) return player.Get();
    bt::World* world = bt::World::Current();
    bt::GameObject* found = world ? world->FindWithTag("Player") : nullptr;
    if (!found) return nullptr;
    player = found;
    // The handle would resolve into the next world's slots; a statics reset drops it (and this callback).
    if (!playerResetRegistered) {
        // Keeps a single callback pending however often the player is found again before a reset.
        // The callback clears the flag, so the next find registers anew.
        playerResetRegistered = true;
        bt::Statics::OnReset([] {
            player.Reset();
            playerResetRegistered = false;
        });
    }
    return found;
}

bt::GameObject* Extend::DontDestory(bt::GameObject* go) {
    if (go) go->SetSurvivesLevelChange(true);
    return go;
}

template <>
std::shared_ptr<const bt::Template> Extend::Load<bt::Template>(std::string_view path) {
    bt::AssetDatabase* database = Database(path);
    return database ? database->LoadTemplate(path) : nullptr;
}

bt::GameObject* Extend::Instantiate(bt::GameObject* original) {
    return original ? CopyOf(*original, nullptr) : nullptr;
}

bt::GameObject* Extend::Instantiate(bt::GameObject* original, bt::Vector3 position, bt::Quaternion rotation) {
    // A local is enough, since the placement is only read while the copy is being made.
    const Placement at{position, rotation};
    return original ? CopyOf(*original, &at) : nullptr;
}

bt::GameObject* Extend::Instantiate(const std::shared_ptr<const bt::Template>& source) {
    return source ? Build(*source, nullptr) : nullptr;
}

bt::GameObject* Extend::Instantiate(const std::shared_ptr<const bt::Template>& source, bt::Vector3 position,
                                    bt::Quaternion rotation) {
    const Placement at{position, rotation};
    return source ? Build(*source, &at) : nullptr;
}

bt::GameObject* Extend::CopyOf(bt::GameObject& original, const Placement* at) {
    bt::World& world = original.GetWorld();
    world.SuspendHooks();
    // Copied beside the original and then lifted out, so a child's copy keeps its world pose.
    bt::GameObject* copy = bt::AssetDatabase::Copy(original, original.GetTransform().Parent());
    // The second argument asks for the world pose to be kept while the parent is taken away.
    copy->GetTransform().SetParent(nullptr, true);
    copy->SetName(original.Name());
    Place(*copy, at);
    // Must pair with SuspendHooks above: a return added between the two would leave the hooks
    // suspended.
    world.ResumeHooks();
    world.RunCreationHooks(*copy);
    return copy;
}

// Takes the current world, as a template has no scene object to ask for one. World and database
// are tested before the hooks are suspended, so the early return has nothing to undo.
bt::GameObject* Extend::Build(const bt::Template& source, const Placement* at) {
    bt::World* world = bt::World::Current();
    bt::AssetDatabase* database = Database(source.assetPath);
    if (!world || !database) return nullptr;
    world->SuspendHooks();
    bt::GameObject* made = database->Instantiate(source);
    // A failed instantiation must still reach ResumeHooks, so made is tested twice instead of
    // returning here.
    if (made) Place(*made, at);
    world->ResumeHooks();
    if (made) world->RunCreationHooks(*made);
    return made;
}

// The overloads without a position pass a null placement, which leaves the pose as it was made.
// Scale is not touched in either case.
void Extend::Place(bt::GameObject& copy, const Placement* at) {
    if (!at) return;
    copy.GetTransform().SetPosition(at->position);
    copy.GetTransform().SetRotation(at->rotation);
}

void Extend::Destory(bt::GameObject* go, float time) {
    if (go) go->GetWorld().Destroy(*go, time);
}

bt::GameObject* Extend::SetParent(bt::GameObject* child, bt::GameObject* parent, bool isUI) {
    // The transform's flag means keeping the world pose, the opposite of isUI, hence the negation.
    if (child) child->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, !isUI);
    return child;
}

bool Extend::IsPointerOverUiObject(bt::Vector2 screenPosition) {
    const bt::EventSystem* events = bt::EventSystem::Current();
    // An event system on its way out is treated like a missing one.
    if (!events || events->IsDestroying()) return true;
    // Kept between calls: asked on every press, and frames allocate nothing once warm.
    static std::vector<bt::Graphic*> hits;
    events->RaycastAll(screenPosition, hits);
    const bool over = !hits.empty();
    // Emptied at once so that no element pointer is held past this call; the vector keeps its
    // capacity.
    hits.clear();
    return over;
}

std::optional<bt::PixelImage> Extend::TextureToTexture2D(const bt::Picture& texture) {
    bt::World* world = bt::World::Current();
    bt::RenderSystem* render = world ? world->GetSystem<bt::RenderSystem>() : nullptr;
    if (!render) {
        bt::Log::Error("cannot read the texture of picture \"" + texture.assetPath + "\": nothing draws in this run");
        return std::nullopt;
    }
    bt::PixelImage image;
    if (!render->ReadTexture(texture, image)) return std::nullopt;
    return image;
}

namespace {

// The UI root's size, with the screen's pixels; false, logged, without a world or a "[UI]" root.
bool UiRootAndScreen(const char* caller, bt::Vector2& rootSize, bt::Vector2& screen) {
    bt::World* world = bt::World::Current();
    bt::GameObject* root = world ? world->Find("[UI]") : nullptr;
    const bt::RectLayout* rect = root ? root->GetComponent<bt::RectLayout>() : nullptr;
    // One test covers three gaps: without a world root is null, and without a root rect is null.
    // Past it, world can be used unchecked.
    if (!rect) {
        Extend::Error(std::string("Extend.") + caller + ": no \"[UI]\" root with a RectLayout to convert into");
        return false;
    }
    rootSize = rect->Size();
    screen = {static_cast<float>(world->GetScreen().Width()), static_cast<float>(world->GetScreen().Height())};
    return true;
}

}  // namespace

bt::Vector3 Extend::GetSize(bt::GameObject* go) {
    const bt::MeshFilter* filter = go ? go->GetComponent<bt::MeshFilter>() : nullptr;
    const bt::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return bt::Vector3::Zero();
    // Mesh bounds of (1, 2, 1) at a world scale of (2, 2, 2) give (2, 4, 2); the object's rotation
    // is not applied.
    return bt::Vector3::Scale(mesh->GetBounds().Size(), go->GetTransform().LossyScale());
}

// On a 1080 by 1920 screen with a root of 540 by 960, the point (810, 960) gives x = (810 - 540) /
// 1080 * 540 = 135 and y = 0.
bt::Vector2 Extend::ScreenToUGUI(bt::Vector2 p) {
    bt::Vector2 size;
    bt::Vector2 screen;
    if (!UiRootAndScreen("ScreenToUGUI", size, screen)) return {};
    // Whole numbers make w / 2 drop the half: a width of 1081 is centred at 540 here, but at 540.5
    // in WorldToUGUI.
    const int w = static_cast<int>(screen.x);
    const int h = static_cast<int>(screen.y);
    return {(p.x - static_cast<float>(w / 2)) / screen.x * size.x,
            (p.y - static_cast<float>(h / 2)) / screen.y * size.y};
}

bt::Vector2 Extend::WorldToUGUI(bt::Vector3 worldPosition) {
    bt::Vector2 size;
    bt::Vector2 screen;
    if (!UiRootAndScreen("WorldToUGUI", size, screen)) return {};
    const bt::Camera* camera = bt::Camera::Main();
    if (!camera) {
        Extend::Error("Extend.WorldToUGUI: no camera tagged \"MainCamera\"");
        return {};
    }
    // Only x and y are used, so the result says nothing of the point's depth.
    const bt::Vector3 q = camera->WorldToScreenPoint(worldPosition);
    return {(q.x - screen.x * 0.5f) / screen.x * size.x, (q.y - screen.y * 0.5f) / screen.y * size.y};
}
