/*
 * Shows the worker's asphalt share in three ways from one number: text, gauge level and label
 * colour. Text() works out the share, rewrites the label only when the string differs, and starts
 * a colour tween only when the target colour changes or the label has strayed from it.
 */
#include "ui/labels/AsphaltUI.h"

#include <cmath>
#include <cstdio>

#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"

std::string AsphaltUI::Percent(float share) {
    // Two decimals of c x 100 as a double; nearbyint rounds halves to even in the default mode.
    const double hundredths = std::nearbyint(static_cast<double>(share) * 100.0 * 100.0);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", hundredths / 100.0);
    // Two decimals are printed, so the point stops the loop: "100.00" becomes "100." and then
    // "100", and the zeros before the point stay.
    std::string out(digits);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative share prints as "-0.00" and is stripped to "-0".
    if (out == "-0") out = "0";
    return out + "%";
}

bt::Color AsphaltUI::ColorFor(float share) {
    if (share >= 0.99f) return bt::Color::Green();
    if (share <= 0.01f) return bt::Color::Red();
    return bt::Color::White();
}

void AsphaltUI::Text() {
    Player* player = Player::Active();
    bt::WorldTextLabel* label = text.Get();
    ContainerController* back = player ? player->container.Get() : nullptr;
    if (!label || !back) return;
    int room = back->GetRoom(StackObjectType::Asphalt);
    if (player->asphaltCostCount != 0)
        if (StackObjectManager* pieces = StackObjectManager::Instance())
            room += pieces->GetCollectableObjectCostRoom(StackObjectType::Asphalt) - player->asphaltCostCount;
    const int maxRoom = back->GetMaxRoom(StackObjectType::Asphalt);
    // A tank of no room reads empty rather than dividing by zero.
    const float share = maxRoom > 0 ? static_cast<float>(room) / static_cast<float>(maxRoom) : 0.0f;
    std::string shown = Percent(share);
    if (shown != label->text) label->SetText(std::move(shown));
    if (bt::LiquidGauge* gauge = player->volume.Get()) gauge->SetLevel(share);

    const bt::Color wanted = ColorFor(share);
    // An unchanged heading still restarts the tween when none is running and the label shows
    // another colour.
    if (wanted == heading && (colorTween.IsActive() || label->color == wanted)) return;
    heading = wanted;
    colorTween.Kill();
    const bt::Handle<bt::WorldTextLabel> target(label);
    colorTween = bt::Tween::To<bt::Color>(
        *label, [target] { return target ? target->color : bt::Color::White(); },
        [target](bt::Color c) {
            if (target) target->color = c;
        },
        wanted, 0.3f);
}
