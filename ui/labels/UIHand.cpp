/*
 * Keeps a picture under the pointer, reading the pointer and the screen size from the world each
 * frame. The enable flag reaches the picture's object on the first frame; after that it decides
 * just whether the picture is moved.
 */
#include "ui/labels/UIHand.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void UIHand::OnFirstFrame() {
    if (bt::RectLayout* picture = hand.Get()) picture->GetGameObject().SetActive(enable);
}

void UIHand::OnFrame() {
    bt::RectLayout* picture = hand.Get();
    if (!enable || !picture) return;
    bt::World& world = GetGameObject().GetWorld();
    const bt::Vector2 pointer = world.GetInput().PointerPosition();
    const float width = static_cast<float>(world.GetScreen().Width());
    const float height = static_cast<float>(world.GetScreen().Height());
    // A pointer exactly on an edge still counts as inside; beyond it the picture keeps its last
    // place.
    if (pointer.x < 0.0f || pointer.x > width || pointer.y < 0.0f || pointer.y > height) return;
    // The screen canvas lies on the screen pixel for pixel, so a pixel is a point of its world.
    bt::Transform& node = picture->GetTransform();
    bt::Vector3 local{pointer.x, pointer.y, 0.0f};
    if (const bt::Transform* parent = node.Parent())
        local = parent->InverseTransformPoint({pointer.x, pointer.y, parent->Position().z});
    node.SetLocalPosition({local.x, local.y, 0.0f});
}
