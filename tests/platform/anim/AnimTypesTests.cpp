/*
 * Instantiates one template holding the animation components and checks that the JSON fields
 * arrive in the C++ members. References are resolved across the tree, to the animator on the root
 * and to named children, and are then compared by address with the objects found through the
 * transform. No frames are run, so this covers loading and creation, not motion.
 */
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/LiquidGauge.h"
#include "platform/anim/PunchOnTrigger.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/anim/WalkAnimation.h"
#include "tests/fixtures/PlatformTypesWorld.h"

namespace {

using AnimTypesTest = PlatformTypesWorld;

TEST_F(AnimTypesTest, TemplatesSetEveryAnimationField) {
    // The "#Animator" references must lead to the component on the root, while plain names such as
    // "LegL" lead to child objects. The children are listed after the components that name them,
    // so references have to resolve whatever the order in the file. The values are chosen to be
    // recognisable, so that a field left unset or swapped with another shows up.
    bt::Template source{"Prefabs/Worker", "Worker.json", nlohmann::json::parse(R"({
        "name": "Worker",
        "components": [
            { "type": "Animator", "fields": { "floatParameters": ["Speed", "Digging"], "triggerParameters": ["Break"] } },
            { "type": "WalkAnimation", "fields": { "animator": { "ref": "#Animator" }, "parameter": "Speed",
                                                   "limbs": [{ "ref": "LegL" }, { "ref": "LegR" }],
                                                   "swingAngle": 25, "stepsPerSecond": 3 } },
            { "type": "SpinAnimation", "fields": { "target": { "ref": "Nail" }, "axis": [0, 0, 1],
                                                   "degreesPerSecond": 720, "parameter": "Digging",
                                                   "animator": { "ref": "#Animator" } } },
            { "type": "PunchOnTrigger", "fields": { "animator": { "ref": "#Animator" }, "trigger": "Break",
                                                    "target": { "ref": "Nail" }, "punch": [0.1, 0.2, 0.3],
                                                    "duration": 0.4 } }
        ],
        "children": [
            { "name": "LegL" }, { "name": "LegR" }, { "name": "Nail" },
            { "name": "Tank", "components": [ { "type": "LiquidGauge", "fields": { "level": 0.25 } } ] }
        ]
    })")};
    bt::GameObject* worker = assets.Instantiate(source);
    // The fatal checks come first because the rest dereferences worker and its components; a load
    // error is printed as text instead of ending in a crash.
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    auto* animator = worker->GetComponent<bt::Animator>();
    EXPECT_EQ(animator->floatParameters, (std::vector<std::string>{"Speed", "Digging"}));
    EXPECT_EQ(animator->triggerParameters, std::vector<std::string>{"Break"});
    const auto* walk = worker->GetComponent<bt::WalkAnimation>();
    EXPECT_EQ(walk->animator.Get(), animator);
    EXPECT_EQ(walk->parameter, "Speed");
    ASSERT_EQ(walk->limbs.size(), 2u);
    // The second limb is compared rather than the first, which shows that the order of the list is
    // kept.
    EXPECT_EQ(walk->limbs[1].Get(), &worker->GetTransform().Find("LegR")->Owner());
    EXPECT_EQ(walk->swingAngle, 25.0f);
    EXPECT_EQ(walk->stepsPerSecond, 3.0f);
    const auto* spin = worker->GetComponent<bt::SpinAnimation>();
    EXPECT_EQ(spin->target.Get(), &worker->GetTransform().Find("Nail")->Owner());
    EXPECT_EQ(spin->axis, (bt::Vector3{0, 0, 1}));
    EXPECT_EQ(spin->degreesPerSecond, 720.0f);
    EXPECT_EQ(spin->parameter, "Digging");
    EXPECT_EQ(spin->animator.Get(), animator);
    const auto* punch = worker->GetComponent<bt::PunchOnTrigger>();
    EXPECT_EQ(punch->animator.Get(), animator);
    EXPECT_EQ(punch->trigger, "Break");
    // Two components name the same child, so both references must give the same object.
    EXPECT_EQ(punch->target.Get(), spin->target.Get());
    // Exact comparison works because the JSON numbers, once narrowed to float, equal the float
    // literals.
    EXPECT_EQ(punch->punch, (bt::Vector3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(punch->duration, 0.4f);
    // The gauge sits on a child, so this also shows that components below the root get their
    // fields. Level() is read instead of the field, and 0.25 lies within its range.
    EXPECT_EQ(worker->GetTransform().Find("Tank")->Owner().GetComponent<bt::LiquidGauge>()->Level(), 0.25f);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 0) << "the tree came to life with everything it needs";
}

}  // namespace
