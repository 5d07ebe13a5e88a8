/*
 * Holds a label at a fixed world offset from the object it follows and leaves the wording to the
 * derived class. Creation measures the offset and finds the text label, the first frame registers
 * for updates, and GameUpdate moves the label before it calls Text().
 */
#include "ui/labels/WorldUI.h"

#include "framework/UpdateManager.h"
#include "platform/log/Log.h"

void WorldUI::OnCreated() {
    bt::GameObject& self = GetGameObject();
    if (const bt::GameObject* target = follow.Get())
        offset = GetTransform().Position() - target->GetTransform().Position();
    else
        bt::Log::Error(self.Path() + ": the label has no object to follow (field follow)");
    text = self.GetComponentInChildren<bt::WorldTextLabel>(true);
    if (!text) bt::Log::Error(self.Path() + ": the label has no WorldTextLabel to write to");
}

void WorldUI::OnFirstFrame() {
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::FixedUpdate);
}

void WorldUI::OnDestroying() {
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::FixedUpdate);
}

void WorldUI::GameUpdate() {
    if (const bt::GameObject* target = follow.Get())
        GetTransform().SetPosition(target->GetTransform().Position() + offset);
    Text();
}
