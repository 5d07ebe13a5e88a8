#pragma once
// A test world with helpers for tweening scene objects.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

class TweenTest : public TestWorld {
protected:
    bt::Transform& Make(std::string name = "Tweened", bt::Vector3 localPosition = {}) {
        bt::Transform& t = world.CreateObject(std::move(name)).GetTransform();
        t.SetLocalPosition(localPosition);
        return t;
    }
    bt::TweenSystem& System() { return *world.GetSystem<bt::TweenSystem>(); }
    // A counter that a completion callback bumps.
    static std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }
};
