#pragma once
// Starts the analytics at the game's start and tags the first start on a device as a new user.
#include "platform/core/Component.h"

class AnalyticsStartup : public bt::Component {
public:
    static constexpr const char* FirstInitGAPrefKey = "FirstInitGAPrefKey";

protected:
    void OnFirstFrame() override;
};
