#pragma once
// Tests of text drawn with the game's own fonts. Where those are not installed the tests skip and say
// which files they need (CI installs them).
#include <gtest/gtest.h>

#include "platform/text/FontStack.h"

template <class Base = ::testing::Test>
class WithSystemFonts : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (fonts.FaceCount() < 2)
            GTEST_SKIP() << "needs the fonts " << bt::FontStack::UiFontPath << " and "
                         << bt::FontStack::CjkFallbackPath;
    }

    const bt::FontFace& Latin() const { return fonts.Face(0); }
    const bt::FontFace& Cjk() const { return fonts.Face(1); }

    const bt::FontStack& fonts = bt::FontStack::Default();
};

using SystemFontsTest = WithSystemFonts<>;
