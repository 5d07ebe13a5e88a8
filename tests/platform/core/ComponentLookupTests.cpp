/*
 * Checks that looking up a component by type on a game object gives a pointer of the asked type at
 * that base's own address, whether the type is the class itself, a base or a plain interface. The
 * tests attach small classes to objects in the fixture's world and compare the pointers that come
 * back. Lookups run more than once where a first and a later answer may be reached differently. A
 * component waiting to be destroyed has to drop out of the answers before the frame ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// An interface that is not a component, laid out after the component part, so finding it needs an
// offset of its own.
class ILookupPool {
public:
    virtual ~ILookupPool() = default;
    virtual int PoolValue() const = 0;
    int poolData = 7;
};

class LookupBase : public bt::Component {
public:
    int baseData = 1;
};
// ILookupPool is the second base, so a pointer to it differs from a pointer to the whole object. A
// lookup that merely reinterpreted the address would use the wrong vtable and data.
class LookupPooled : public LookupBase, public ILookupPool {
public:
    int PoolValue() const override { return 42; }
};
class LookupOther : public bt::Component {};

class ComponentLookupTest : public TestWorld {};

TEST_F(ComponentLookupTest, ALookupFindsTheClassItsBasesAndTheInterfacesItImplementsAtTheirOwnAddresses) {
    bt::GameObject& object = world.CreateObject("Pooled");
    // Attached first, so the lookups below have to step past a component that does not match.
    object.AddComponent<LookupOther>();
    auto& pooled = object.AddComponent<LookupPooled>();
    // Twice each: the first lookup of a pair learns it, the second reads what was learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object.GetComponent<LookupPooled>(), &pooled);
        EXPECT_EQ(object.GetComponent<LookupBase>(), static_cast<LookupBase*>(&pooled));
        ILookupPool* pool = object.GetComponent<ILookupPool>();
        ASSERT_EQ(pool, static_cast<ILookupPool*>(&pooled));
        EXPECT_EQ(pool->PoolValue(), 42);
        // 42 came through the vtable; 7 is read from the member itself, which a wrongly adjusted
        // pointer would miss.
        EXPECT_EQ(pool->poolData, 7);
        const bt::GameObject& seen = object;
        EXPECT_EQ(seen.GetComponent<const ILookupPool>(), pool);
        EXPECT_NE(object.GetComponent<LookupOther>(), nullptr);
        // Each component is a bt::Component, so the first one attached answers, here the
        // LookupOther.
        EXPECT_EQ(object.GetComponent<bt::Component>(), object.Components().front().get());
    }
}

TEST_F(ComponentLookupTest, AClassThatIsNotTheOneAskedForIsPassedOverEveryTime) {
    bt::GameObject& plain = world.CreateObject("Plain");
    plain.AddComponent<LookupOther>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain.GetComponent<ILookupPool>(), nullptr);
        EXPECT_EQ(plain.GetComponent<LookupBase>(), nullptr);
    }
    LookupOther loose;  // never attached: its class is found at its first lookup
    EXPECT_EQ(bt::ComponentAs<ILookupPool>(loose), nullptr);
    EXPECT_NE(bt::ComponentAs<LookupOther>(loose), nullptr);
}

TEST_F(ComponentLookupTest, AllOfAKindAreListedInOrderAndOnesBeingDestroyedAreNot) {
    bt::GameObject& object = world.CreateObject("Many");
    auto& first = object.AddComponent<LookupPooled>();
    object.AddComponent<LookupOther>();
    auto& plainBase = object.AddComponent<LookupBase>();
    auto& last = object.AddComponent<LookupPooled>();
    std::vector<LookupBase*> bases;
    object.GetComponents(bases);
    // The LookupOther between them is left out, and the order is that of attaching, not grouped by
    // class.
    EXPECT_EQ(bases, (std::vector<LookupBase*>{&first, &plainBase, &last}));

    // No frame runs after this, so the lookups below must skip a component that is only marked for
    // destruction.
    world.Destroy(first);
    EXPECT_EQ(object.GetComponent<ILookupPool>(), static_cast<ILookupPool*>(&last)) << "before the end of the frame";
    std::vector<ILookupPool*> pools;
    object.GetComponents(pools);
    EXPECT_EQ(pools, (std::vector<ILookupPool*>{&last}));
}

TEST_F(ComponentLookupTest, EachClassHasOneSmallIdAcrossObjects) {
    auto& a = world.CreateObject("A").AddComponent<LookupPooled>();
    auto& b = world.CreateObject("B").AddComponent<LookupPooled>();
    auto& other = world.CreateObject("C").AddComponent<LookupOther>();
    // Compared by address: both objects must share one class record, not hold equal copies.
    EXPECT_EQ(&a.Class(), &b.Class());
    EXPECT_NE(a.Class().Id(), other.Class().Id());
}

}  // namespace
