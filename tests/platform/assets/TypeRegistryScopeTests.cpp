/*
 * Checks that a registry scope swaps in an empty global type registry and hands back the earlier
 * one, unchanged, when it ends. Scopes nest here, and registrations made inside the inner one
 * vanish with it.
 */
#include <gtest/gtest.h>

#include "platform/assets/TypeRegistry.h"

namespace {

struct ScopeOuterType {};
struct ScopeInnerType {
    int value = 0;
};

TEST(TypeRegistryScopeTest, AScopeStartsEmptyAndLeavesTheRegistryBeforeItAsItWas) {
    // Gives the test a registry of its own, so the count of one checked at the end holds whatever
    // was registered before.
    bt::TypeRegistry::Scope outer;
    bt::TypeRegistry& before = bt::TypeRegistry::Global();
    before.Add<ScopeOuterType>("Scopes::ScopeOuterType");
    {
        bt::TypeRegistry::Scope inner;
        bt::TypeRegistry& own = bt::TypeRegistry::Global();
        EXPECT_NE(&own, &before);
        EXPECT_TRUE(own.All().empty());
        EXPECT_EQ(own.Find("ScopeOuterType"), nullptr);
        own.Add<ScopeInnerType>("Scopes::ScopeInnerType").Field("value", &ScopeInnerType::value);
        EXPECT_NE(own.Of<ScopeInnerType>(), nullptr);
    }
    EXPECT_EQ(&bt::TypeRegistry::Global(), &before);
    EXPECT_EQ(before.Find("ScopeInnerType"), nullptr);
    EXPECT_EQ(before.Of<ScopeInnerType>(), nullptr);
    ASSERT_EQ(before.All().size(), 1u);
    EXPECT_EQ(before.All()[0]->fullName, "Scopes::ScopeOuterType");
}

TEST(TypeRegistryScopeTest, ATypeRegisteredAgainInANewScopeIsRegisteredAfresh) {
    for (int round = 0; round < 2; ++round) {
        // A fresh scope each round: if the first round's registration carried over, the second
        // could count two fields, not one.
        bt::TypeRegistry::Scope scope;
        const bt::TypeInfo& info = bt::TypeRegistry::Global()
                                       .Add<ScopeInnerType>("Scopes::ScopeInnerType")
                                       .Field("value", &ScopeInnerType::value)
                                       .Info();
        EXPECT_EQ(info.fields.size(), 1u) << "round " << round;
    }
}

}  // namespace
