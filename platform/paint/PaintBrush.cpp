/*
 * Keeps the brush listed with the world's PaintSystem for as long as it is enabled; in a world
 * without that system it does nothing more.
 */
#include "platform/paint/PaintBrush.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintSystem.h"

namespace bt {

void PaintBrush::OnEnabled() {
    // Negated as a whole so that a NaN radius or reach warns too.
    if (!(radius >= 0.0f && reach >= 0.0f)) {
        std::string message = "PaintBrush on \"";
        message += GetGameObject().Path();
        message += "\": radius and reach must not be negative; the brush paints nothing";
        Log::Warning(message);
    }
    if (auto* system = GetGameObject().GetWorld().GetSystem<PaintSystem>()) system->AddBrush(*this);
}

void PaintBrush::OnDisabled() {
    if (auto* paint = GetGameObject().GetWorld().GetSystem<PaintSystem>()) paint->RemoveBrush(*this);
}

}  // namespace bt
