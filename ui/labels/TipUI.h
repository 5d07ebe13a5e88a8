#pragma once
// A floating text from the pool: pops up, fades and goes back to its pool.
#include <string>

#include "framework/Manager/IPool.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/text/WorldTextLabel.h"

class TipUI : public bt::Component, public IPool {
public:
    bt::Handle<bt::WorldTextLabel> text;

    void Wake() override {}
    void Recycle() override {}
    void Play(const std::string& tip, bt::Color color);

protected:
    void OnCreated() override;
};
