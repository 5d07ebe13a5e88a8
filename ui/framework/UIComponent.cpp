/*
 * Turns a panel into a live part of the scene: Awake builds the scene object from the template
 * path registered for this instance, then fills the marked control fields from its children. The
 * path comes from UIDataManager, so a panel must be registered there before Awake unless its
 * sceneObject is already set. Show, Hide and Destory reach the object through its handle and skip
 * that step when it is gone.
 */
#include "ui/framework/UIComponent.h"

#include <any>
#include <typeinfo>

#include "framework/Extend.h"
#include "framework/ReflectionHelp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/World.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIControlAttribute.h"
#include "ui/framework/UIDataManager.h"

namespace ZOLVEK::UIFramework {

namespace {

// Field labels end in the component's short name ("... to TextLabel").
std::string ComponentNameOf(const bt::FieldDescriptor& field) {
    // rfind gives the last space, so "... to TextLabel" yields "TextLabel". With no space it
    // returns npos, and npos + 1 wraps to 0, which keeps the whole label.
    return field.typeLabel.substr(field.typeLabel.rfind(' ') + 1);
}

}  // namespace

bt::Transform* UIComponent::sceneNode() const {
    bt::GameObject* object = sceneObject.Get();
    return object ? &object->GetTransform() : nullptr;
}

void UIComponent::Awake() {
    if (!sceneObject) Build();
    // Build may have failed, so the handle is tested again: BindFields dereferences sceneNode()
    // without a check.
    if (sceneObject) BindFields();
}

void UIComponent::Show() {
    if (bt::GameObject* object = sceneObject.Get()) object->SetActive(true);
    // Runs after the object is switched on, and also when there is no object to switch.
    OnEnter();
}

void UIComponent::Hide() {
    if (bt::GameObject* object = sceneObject.Get()) object->SetActive(false);
    OnExit();
}

void UIComponent::Destory() {
    if (bt::GameObject* object = sceneObject.Get()) object->GetWorld().DestroyImmediate(*object);
}

std::string UIComponent::ToString() const {
    return ReflectionHelp::FullName(typeid(*this));
}

void UIComponent::Build() {
    const std::string path = Manager::UIDataManager::Instance()->GetUIData(this).path;
    bt::AssetDatabase* assets = bt::AssetDatabase::Current();
    // An unregistered panel has no path, and the database would report that again.
    bt::GameObject* made =
        assets && !path.empty() ? Extend::Instantiate(assets->LoadTemplate(path, false)) : nullptr;
    if (!made) {
        Extend::Error("UI: no template \"" + path + "\" to build " + ToString() +
                      " from; it has no scene object");
        return;
    }
    // Canvas elements are laid out in their parent's rectangle, so the local pose is the one to keep.
    Extend::SetParent(made, UI::Root(), true);
    sceneObject = made;
}

void UIComponent::BindFields() {
    // Emptied first, so a second Awake does not list the same rectangles twice.
    MatchableList.clear();
    const bt::TypeInfo* type = bt::TypeRegistry::Global().Of(typeid(*this));
    const bt::TypeInfo* panelBase = bt::TypeRegistry::Global().Of<UIComponent>();
    if (!type || !panelBase || !type->IsA(*panelBase)) {
        // Without the chain of bases the Prop fields would be skipped without a word.
        Extend::Error("UI: " + ToString() +
                      " is not in the catalogue as a UIComponent; its controls stay unbound");
        return;
    }
    bt::Transform& root = *sceneNode();
    // dynamic_cast to void* gives the address of the whole derived object, matching the type found
    // through typeid; a UIComponent pointer could lie somewhere inside it.
    type->VisitFields(dynamic_cast<void*>(this), [&](const bt::FieldDescriptor& field, void* owner) {
        const bt::Marker* marker = field.FindMarker("UIControlAttribute");
        if (!marker) return;
        const std::string where = "UI: " + type->shortName + "." + field.name + ": ";
        const auto* control = std::any_cast<UIControlAttribute>(&marker->value);
        if (!control || !field.assignComponent) {
            Extend::Error(where + "marked as a control but it holds no component");
            return;
        }
        bt::Transform* child = root.Find(control->Path);
        if (!child) {
            Extend::Error(where + "template \"" + root.Owner().Name() + "\" has no child \"" + control->Path +
                          "\"");
            return;
        }
        // A failed assignment is logged but does not end the visit, so a matchable child still
        // gets its rectangle listed below.
        if (!field.assignComponent(owner, child->Owner()))
            Extend::Error(where + "\"" + child->Owner().Path() + "\" has no " + ComponentNameOf(field));
        if (!control->Matchable) return;
        if (bt::RectLayout* rect = child->Owner().GetComponent<bt::RectLayout>())
            MatchableList.emplace_back(rect);
        else
            Extend::Error(where + "\"" + child->Owner().Path() + "\" is matchable but has no RectLayout");
    });
}

}  // namespace ZOLVEK::UIFramework
