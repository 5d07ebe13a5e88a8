/*
 * Keeps the loaded picture in step with the sprite path, at creation and in SetSprite. Writing
 * `sprite` directly afterwards does not load anything.
 */
#include "platform/ui/Image.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/RectLayout.h"

namespace bt {

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    LoadPicture();
}

void Image::LoadPicture() {
    picture = sprite.empty() ? nullptr : Picture::Load(sprite, "Image on " + GetGameObject().Path());
}

void Image::SetNativeSize() {
    if (!picture) return;
    RectLayout* layout = GetGameObject().GetComponent<RectLayout>();
    if (!layout) {
        Log::Warning("Image on " + GetGameObject().Path() + ": no RectLayout to give the picture's size to");
        return;
    }
    // Anchors that meet span nothing of the parent, so sizeDelta alone is the size.
    layout->anchorMax = layout->anchorMin;
    layout->sizeDelta = picture->size;
}

void Image::OnCreated() { LoadPicture(); }

}  // namespace bt
