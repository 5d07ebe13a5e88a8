/*
 * Turns pointer presses into a steering offset. GetJoyStickPanel builds the template, OnCreated
 * finds the base and the stick and copies the stick, and OnFrame then runs the press: Press puts
 * the base down, Drive moves the stick and measures it, and Invoke hands the offset to the
 * listeners and to JoyStickLink. The members down and _downPos carry a press from frame to frame;
 * a release or disabling the panel ends it.
 */
#include "ui/joystick/JoyStickPanel.h"

#include <string>
#include <utility>

#include "framework/DeviceInfo.h"
#include "framework/Extend.h"
#include "framework/JoyStickLink.h"
#include "framework/PlayerPrefsHelp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "ui/framework/UIManager.h"
#include "ui/joystick/BrenikToolkit.h"
#include "ui/panels/MainPanel.h"
#include "ui/panels/UpgradePanel.h"

namespace {

constexpr const char* kTemplatePath = "JoyStickPanel";
constexpr bt::Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};

struct PanelState {
    bt::Handle<JoyStickPanel> panel;
};

bt::WorldScoped<PanelState> panelState;

void SetImageColor(bt::RectLayout* layout, bt::Color color) {
    if (!layout) return;
    if (auto* image = layout->GetGameObject().GetComponent<bt::Image>()) image->color = color;
}

// Falls back to a new canvas, so a scene without one still gives the joystick a parent; null is
// left for having no world.
bt::Transform* AnyScreenCanvasNode() {
    bt::World* world = bt::World::Current();
    const bt::CanvasSystem* system = world ? world->GetSystem<bt::CanvasSystem>() : nullptr;
    bt::Canvas* canvas = system ? system->FirstScreenCanvas() : nullptr;
    if (!canvas) canvas = BrenikToolkit::CreateSimpleStandardCanvas();
    return canvas ? &canvas->GetTransform() : nullptr;
}

}  // namespace

JoyStickPanel* JoyStickPanel::Panel() {
    return panelState.Get().panel.Get();
}

JoyStickPanel* JoyStickPanel::GetJoyStickPanel(bool isVisible, bt::Transform* root) {
    const auto source = Extend::Load<bt::Template>(kTemplatePath);
    if (!source) {
        Extend::Error(std::string("JoyStickPanel: no template at \"") + kTemplatePath + "\"");
        return nullptr;
    }
    if (!root) root = AnyScreenCanvasNode();
    bt::AssetDatabase* assets = bt::AssetDatabase::Current();
    bt::GameObject* made = assets && root ? assets->Instantiate(*source, root) : nullptr;
    JoyStickPanel* joystick = made ? made->GetComponent<JoyStickPanel>() : nullptr;
    if (!joystick) {
        Extend::Error(std::string("JoyStickPanel: the template \"") + kTemplatePath +
                      "\" built no JoyStickPanel on its root");
        return nullptr;
    }
    if (!isVisible) joystick->SetJoystickInvisible();
    return joystick;
}

JoyStickPanel& JoyStickPanel::OnJoyStickInput(std::function<void(bt::Vector2)> action) {
    if (action) _onJoyStickInput.push_back(std::move(action));
    return *this;
}

bt::Vector2 JoyStickPanel::CanvasSize() {
    if (_canvasSize) return *_canvasSize;
    bt::Canvas* canvas = GetGameObject().GetComponentInParent<bt::Canvas>();
    const bt::RectLayout* rect = canvas ? canvas->GetGameObject().GetComponent<bt::RectLayout>() : nullptr;
    if (rect) {
        _canvasSize = rect->Size();
        return *_canvasSize;
    }
    // Not cached: the joystick may yet be put under a canvas.
    if (!canvasMissingReported) {
        canvasMissingReported = true;
        Extend::Error("JoyStickPanel on " + GetGameObject().Path() +
                      ": not under a screen canvas; steering in the canvas the world has");
    }
    return bt::Canvas::SizeAround(GetGameObject());
}

// The stick is a child of the base and goes on and off with it; the copy lies outside the base and
// needs its own call.
void JoyStickPanel::ShowJoyStickRender() {
    if (DeviceInfo::CurrentDevice() == DeviceInfo::DeviceType::Ads) return;
    SetRenderActive(_joyStickBackRect.Get(), true);
    SetRenderActive(_stickRectClone.Get(), true);
}

void JoyStickPanel::HideJoyStickRender() {
    SetRenderActive(_joyStickBackRect.Get(), false);
    SetRenderActive(_stickRectClone.Get(), false);
}

// Makes the pictures transparent instead of switching the objects off, so a later
// ShowJoyStickRender does not bring them into view and Drive still has layouts to move. OnCreated
// has already made the copy transparent.
void JoyStickPanel::SetJoystickInvisible() {
    SetImageColor(_stickRect.Get(), kInvisible);
    SetImageColor(_joyStickBackRect.Get(), kInvisible);
}

void JoyStickPanel::OnCreated() {
    bt::GameObject& object = GetGameObject();
    _joyStickBackRect = Extend::GetComponent<bt::RectLayout>(&object, "JoyStickBack");
    _stickRect = Extend::GetComponent<bt::RectLayout>(&object, "JoyStickBack/Stick");
    if (bt::RectLayout* stick = _stickRect.Get()) {
        // The copy hangs on the panel's own object, not on the base, so Drive can place it from a
        // screen point wherever the base is.
        bt::GameObject* clone = bt::AssetDatabase::Copy(stick->GetGameObject(), &GetTransform());
        clone->SetName("StickClone");
        _stickRectClone = clone->GetComponent<bt::RectLayout>();
        SetImageColor(_stickRectClone.Get(), kInvisible);
    } else {
        Extend::Error("JoyStickPanel on " + object.Path() +
                      ": needs a child \"JoyStickBack\" with a RectLayout and below it \"Stick\" with one");
    }
    HideJoyStickRender();
    panelState.Get().panel = this;
    JoyStickLink::Current().Attach(object);
}

// The press is handled before the release, so a tap that begins and ends within one frame still
// dismisses panels but leaves down false and sends zero. Only a new press is checked against the
// UI: a finger that later slides over a control keeps steering.
void JoyStickPanel::OnFrame() {
    const bt::Input& input = GetGameObject().GetWorld().GetInput();
    const bt::Vector2 pointer = input.PointerPosition();
    if (input.PointerWentDown() && PressIsFree(pointer)) Press(pointer);
    if (input.PointerWentUp()) {
        down = false;
        HideJoyStickRender();
    }
    Invoke(down ? Drive(pointer) : bt::Vector2::Zero());
}

void JoyStickPanel::OnDisabled() {
    // OnFrame is what reads the release, so one that comes while the panel is disabled could go
    // unseen; without this reset the joystick might come back still held.
    down = false;
    JoyStickLink::Current().Release();
    _downPos = bt::Vector3::Zero();
    HideJoyStickRender();
}

bool JoyStickPanel::PressIsFree(bt::Vector2 pointer) {
    const bt::EventSystem* events = bt::EventSystem::Current();
    if (events && events->IsPointerOverGameObject()) return false;
    return !Extend::IsPointerOverUiObject(pointer);
}

void JoyStickPanel::Press(bt::Vector2 pointer) {
    down = true;
    _downPos = {pointer.x, pointer.y, 0.0f};
    // Placed before it is shown, so the base does not flash up where the last press left it.
    if (bt::RectLayout* back = _joyStickBackRect.Get())
        back->SetAnchoredPosition(BrenikToolkit::ScreenToAnchorPos(_downPos, CanvasSize()));
    ShowJoyStickRender();
    DismissPanelsForPress();
}

void JoyStickPanel::DismissPanelsForPress() {
    using ZOLVEK::Manager::UIManager;
    using ZOLVEK::UIFramework::MainPanel;
    using ZOLVEK::UIFramework::UpgradePanel;
    if (UpgradePanel::active)
        if (UpgradePanel* upgrade = UIManager::Instance()->Get<UpgradePanel>()) upgrade->Hide();
    // The key is saved before the panel is looked up, so the hint counts as cleared even when
    // there is no main panel.
    if (!PlayerPrefsHelp::Exist(MainPanel::firstKey())) {
        PlayerPrefsHelp::Save(MainPanel::firstKey(), 1);
        if (MainPanel* main = UIManager::Instance()->Get<MainPanel>()) main->ShowTapToStart(false);
    }
    if (MainPanel::roadNamespaceActive)
        if (MainPanel* main = UIManager::Instance()->Get<MainPanel>())
            main->ActiveRoadNameSpace(false, nullptr);
}

bt::Vector2 JoyStickPanel::Drive(bt::Vector2 pointer) {
    bt::RectLayout* back = _joyStickBackRect.Get();
    bt::RectLayout* stick = _stickRect.Get();
    bt::RectLayout* clone = _stickRectClone.Get();
    if (!back || !stick || !clone) return bt::Vector2::Zero();
    const bt::Vector2 canvasSize = CanvasSize();
    back->SetAnchoredPosition(BrenikToolkit::ScreenToAnchorPos(_downPos, canvasSize));
    clone->SetAnchoredPosition(BrenikToolkit::ScreenToAnchorPos({pointer.x, pointer.y, 0.0f}, canvasSize));
    // Anchored positions depend on the parent, so the finger's place crosses from the copy to the
    // stick as a world position. Read back under the base, it is the offset from the base.
    stick->GetTransform().SetPosition(clone->GetTransform().Position());
    const bt::Vector2 offset = stick->AnchoredPosition();
    // Only the drawn stick is held at the rim; the offset returned keeps its full length. With
    // Radius 50 and an offset of (0, 80) the stick sits at (0, 50) while listeners get (0, 80).
    if (offset.Magnitude() > Radius) {
        stick->SetAnchoredPosition(offset.Normalized() * Radius);
        const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
        const bt::Vector3 finger{pointer.x, pointer.y, 0.0f};
        // At 0.02 s a frame this covers a tenth of the way to the finger, and the base follows on
        // the next frame. The clamp stops a frame longer than 0.2 s from overshooting.
        _downPos += (finger - _downPos) * bt::Math::Clamp01(dt * FollowSpeed);
    }
    return offset;
}

void JoyStickPanel::Invoke(bt::Vector2 offset) const {
    // By index: a listener may register another one.
    for (size_t i = 0; i < _onJoyStickInput.size(); ++i) _onJoyStickInput[i](offset);
    JoyStickLink::Current().Publish(down, offset);
}

void JoyStickPanel::SetRenderActive(bt::RectLayout* layout, bool active) {
    if (layout) layout->GetGameObject().SetActive(active);
}
