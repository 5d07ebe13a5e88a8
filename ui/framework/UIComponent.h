#pragma once
// A panel: a plain object owning one scene object built from its template, with its control fields
// bound by child path. Shown and hidden by switching that object on and off.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectLayout.h"
#include "ui/framework/UIBase.h"

namespace ZOLVEK::UIFramework {

class UIComponent : public UIBase {
public:
    bt::Handle<bt::GameObject> sceneObject;  // empty until the panel is built
    // Controls marked matchable, in binding order.
    std::vector<bt::Handle<bt::RectLayout>> MatchableList;

    // The root of every control lookup; nullptr while there is no scene object.
    bt::Transform* sceneNode() const;

    // Builds the scene object from the registered template unless one is set already, then binds
    // the control fields. Overrides call this first.
    void Awake() override;
    virtual void Show();
    virtual void Hide();
    virtual void Destory();

    // The class's full name, as the catalogue knows it.
    std::string ToString() const;

private:
    // Leaves sceneObject empty, after logging, when the template cannot be had.
    void Build();
    void BindFields();
};

}  // namespace ZOLVEK::UIFramework
