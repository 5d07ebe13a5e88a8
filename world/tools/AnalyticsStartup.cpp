/*
 * Initializes analytics on each first frame, but sets the new user dimension only while the stored
 * flag is 0.
 */
#include "world/tools/AnalyticsStartup.h"

#include "framework/PlayerPrefsHelp.h"
#include "platform/analytics/Analytics.h"

void AnalyticsStartup::OnFirstFrame() {
    bt::Analytics::Initialize();
    if (PlayerPrefsHelp::GetInt(FirstInitGAPrefKey, 0) != 0) return;
    bt::Analytics::SetCustomDimension01("new_user_tag");
    PlayerPrefsHelp::Save(FirstInitGAPrefKey, 1);
}
