/*
 * Plays one tip and gives its object back to the pool: the text grows and fades in over 0.5 s,
 * then fades out over 0.3 s. The completion steps reach the tip through a handle, so they do
 * nothing once it is gone.
 */
#include "ui/labels/TipUI.h"

#include "framework/Manager/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/WorldTextTweens.h"
#include "platform/tween/Tween.h"

void TipUI::OnCreated() {
    text = GetGameObject().GetComponent<bt::WorldTextLabel>();
    if (!text) bt::Log::Error(GetGameObject().Path() + ": TipUI has no WorldTextLabel on its object");
}

void TipUI::Play(const std::string& tip, bt::Color color) {
    bt::WorldTextLabel* label = text.Get();
    if (!label) return;
    // Alpha and scale start over because a reused object may still carry what its last tip left.
    label->color = {color.r, color.g, color.b, 0.0f};
    label->SetText(tip);
    GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    bt::Tween::Scale(GetTransform(), 1.0f, 0.5f);
    const bt::Handle<TipUI> self(this);
    bt::Tween::Fade(*label, 1.0f, 0.5f).OnComplete([self] {
        TipUI* shown = self.Get();
        if (!shown || !shown->text) return;
        bt::Tween::Fade(*shown->text, 0.0f, 0.3f).OnComplete([self] {
            if (TipUI* done = self.Get())
                if (auto* pool = ZOLVEK::Manager::ObjectPool::Instance())
                    pool->Destory(&done->GetGameObject());
        });
    });
}
