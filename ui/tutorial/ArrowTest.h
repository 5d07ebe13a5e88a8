#pragma once
// A test component: the S key points the guide arrow at this object.
#include "platform/core/Component.h"

class ArrowTest : public bt::Component {
protected:
    void OnKey(const bt::KeyEvent& event) override;
};
