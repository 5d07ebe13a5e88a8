/*
 * Keeps one callback together with a handle on the panel's object, and calls it only while both
 * are present. Attach replaces the earlier pair, so the last panel to attach is the one shown.
 */
#include "world/locks/UpgradePanelLink.h"

#include <utility>

#include "platform/core/Statics.h"

UpgradePanelLink& UpgradePanelLink::Current() {
    static UpgradePanelLink link;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            link = UpgradePanelLink();
            resetRegistered = false;
        });
    }
    return link;
}

void UpgradePanelLink::Attach(bt::GameObject& panel, std::function<void()> action) {
    owner = &panel;
    show = std::move(action);
}

bool UpgradePanelLink::Show() const {
    if (!owner || !show) return false;
    show();
    return true;
}
