/*
 * Checks that a value holder tells its listeners about changes. Bound listeners append the old
 * value, the new value and what the holder reads during the call to one shared list, so a single
 * comparison covers arguments, order and the moment of storing. Registering causes a call as well,
 * so the first two tests empty the list before looking at later changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Changeable.h"

namespace {

struct Listener {
    std::vector<std::string>& calls;
    // Has to be set before the first registration, since OnChange dereferences it at once.
    Changeable<int>* observed = nullptr;
    const char* name;
    void OnChange(int before, int after) {
        calls.push_back(std::string(name) + ":" + std::to_string(before) + "->" + std::to_string(after) +
                        " reads " + std::to_string(observed->Value()));
    }
};

using Calls = std::vector<std::string>;

TEST(ChangeableTest, ListenersHearRealChangesInOrderBeforeTheValueIsStored) {
    Calls calls;
    Changeable<int> value(3);
    Listener first{calls, &value, "first"}, second{calls, &value, "second"};
    value.Regist(Changeable<int>::Listener::Bind(&first, &Listener::OnChange));
    value.Regist(Changeable<int>::Listener::Bind(&second, &Listener::OnChange));
    EXPECT_EQ(calls, (Calls{"first:3->3 reads 3", "second:3->3 reads 3"})) << "told at once on registration";
    calls.clear();

    value.SetValue(3);
    EXPECT_TRUE(calls.empty());
    value.SetValue(5);
    EXPECT_EQ(calls, (Calls{"first:3->5 reads 3", "second:3->5 reads 3"}));
    EXPECT_EQ(value.Value(), 5);
}

TEST(ChangeableTest, RemoveDropsTheLastRegistrationOfThatCallbackAndClearKeepsTheValue) {
    Calls calls;
    Changeable<int> value;
    Listener l{calls, &value, "l"};
    auto callback = Changeable<int>::Listener::Bind(&l, &Listener::OnChange);
    value.Regist(callback);
    value.Regist(callback);
    value.Regist(nullptr);  // an absent callback is kept but never called
    calls.clear();
    value.SetValue(1);
    EXPECT_EQ(calls.size(), 2u) << "registered twice, called twice";

    // Takes out one of the two equal registrations, so the next change adds one entry instead of
    // two.
    value.Remove(callback);
    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls.size(), 1u);

    value.Clear();
    // The list is not emptied after Clear, so a size still at 1 shows that this change reached
    // nobody.
    value.SetValue(7);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(value.Value(), 7);
}

TEST(ChangeableTest, BoolListenerHearsTheCurrentStateOnceAtRegistration) {
    Changeable<bool> flag(true);
    std::vector<std::pair<bool, bool>> heard;
    flag.Regist(Changeable<bool>::Listener::Keyed(&heard, [&](bool b, bool a) { heard.emplace_back(b, a); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(true, true));
}

}  // namespace
