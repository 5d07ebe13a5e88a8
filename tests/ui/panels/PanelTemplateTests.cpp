/*
 * Builds panel templates under a new canvas and checks that their data loads without complaint,
 * that the root fills the canvas, and that shown graphics stay on screen with no two separate
 * controls overlapping. The parameterised tests run once per path in kTemplates and get their
 * panel from Build(). Geometry is compared as boxes in screen pixels, read from the layouts by
 * ScreenBox(). The last test places the setting buttons by hand and runs no frames.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "tests/ui/panels/PanelWorld.h"

namespace {

const char* const kTemplates[] = {"UI/Complete", "UI/Fail", "UI/Main", "UI/Setting", "UI/Upgrade"};

struct Box {
    float xMin, yMin, xMax, yMax;
    // Strict comparisons let boxes that merely share an edge pass: for x spans 0..10 and 10..20
    // the test 10 < 10 is false, so they do not overlap.
    bool Overlaps(const Box& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
};

// In screen pixels, which are the world units of a screen canvas.
Box ScreenBox(const bt::RectLayout& layout) {
    std::array<bt::Vector3, 4> c;
    layout.GetWorldCorners(c);
    // Corners 0 and 2 are taken as the lowest and the highest, which holds for an upright
    // rectangle; a rotated one would not be covered by this box.
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Starts at b itself, so an object counts as its own ancestor; a null b gives false.
bool IsAncestor(const bt::Transform& a, const bt::Transform* b) {
    for (; b; b = b->Parent())
        if (b == &a) return true;
    return false;
}

void CollectActive(bt::Transform& node, std::vector<bt::GameObject*>& out) {
    // An inactive object ends the walk for its whole subtree, so nothing below it is collected.
    if (!node.Owner().ActiveInHierarchy()) return;
    out.push_back(&node.Owner());
    for (bt::Transform* child : node.Children()) CollectActive(*child, out);
}

class PanelTemplateTest : public PanelWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // The canvas must exist first, since the panel is laid out inside it. A failed instantiation
    // is passed on as null, so callers assert on the result before using it.
    bt::GameObject* Build(int width = 1080, int height = 1920) {
        MakeUiRoot(width, height);
        bt::GameObject* made = assets.Instantiate(GetParam(), &uiRoot->GetTransform());
        RunFrames(1);
        return made;
    }
};

TEST_P(PanelTemplateTest, LoadsAndBuildsWithoutAnyDataError) {
    ASSERT_NE(assets.LoadTemplate(GetParam()), nullptr);
    bt::GameObject* made = Build();
    ASSERT_NE(made, nullptr);
    for (const auto& error : assets.Errors()) ADD_FAILURE() << error.ToString();
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, bt::LogLevel::Info)
            << line.text << " (pictures and references must all resolve)";
}

TEST_P(PanelTemplateTest, RootIsNamedForItsPanelAndCoversTheCanvas) {
    bt::GameObject* made = Build();
    ASSERT_NE(made, nullptr);
    const std::string path = GetParam();
    EXPECT_EQ(made->Name(), path.substr(path.rfind('/') + 1))
        << "the registry key is the root's name + \"Panel\"";
    const auto* root = made->GetComponent<bt::RectLayout>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->anchorMin, (bt::Vector2{0, 0}));
    EXPECT_EQ(root->anchorMax, (bt::Vector2{1, 1}));
    EXPECT_EQ(root->sizeDelta, (bt::Vector2{0, 0}));
}

// Width-matched canvases: 1080 x 1920 units, a tall phone (1080 x 2400), a tablet (1080 x 1440).
TEST_P(PanelTemplateTest, EverythingShownFitsOnPortraitScreensAndNoTwoControlsOverlap) {
    // The scaler matches the width: 1440 pixels over 1080 units is a scale of 4/3, so 3200 pixels
    // hold 2400 units.
    const std::array<std::array<int, 2>, 3> screens = {{{1080, 1920}, {1440, 3200}, {1536, 2048}}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Null on the first pass. Later the previous canvas has to go before Build() overwrites
        // the pointer, or two panels would stand in the world at once.
        if (uiRoot) world.DestroyImmediate(*uiRoot);
        bt::GameObject* made = Build(width, height);
        ASSERT_NE(made, nullptr);
        std::vector<bt::GameObject*> shown;
        CollectActive(made->GetTransform(), shown);
        std::vector<bt::GameObject*> controls;
        for (bt::GameObject* object : shown) {
            const auto* layout = object->GetComponent<bt::RectLayout>();
            ASSERT_NE(layout, nullptr) << object->Path() << " is on the canvas without a RectLayout";
            // Noted before the Graphic check, so a control that draws nothing itself still takes
            // part in the overlap test.
            if (object->GetComponent<bt::Selectable>()) controls.push_back(object);
            if (!object->GetComponent<bt::Graphic>()) continue;
            const Box box = ScreenBox(*layout);
            EXPECT_TRUE(box.xMin >= -0.5f && box.yMin >= -0.5f && box.xMax <= width + 0.5f &&
                        box.yMax <= height + 0.5f)
                << object->Path() << " spans x " << box.xMin << ".." << box.xMax << ", y " << box.yMin << ".."
                << box.yMax;
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                bt::Transform& a = controls[i]->GetTransform();
                bt::Transform& b = controls[j]->GetTransform();
                // A control nested inside another lies over it as a matter of course, so such
                // pairs are skipped.
                if (IsAncestor(a, &b) || IsAncestor(b, &a)) continue;
                EXPECT_FALSE(ScreenBox(*controls[i]->GetComponent<bt::RectLayout>())
                                 .Overlaps(ScreenBox(*controls[j]->GetComponent<bt::RectLayout>())))
                    << controls[i]->Path() << " and " << controls[j]->Path();
            }
    }
}

// GoogleTest takes no slash in a parameter's name, so "UI/Fail" becomes "Fail".
INSTANTIATE_TEST_SUITE_P(Panels, PanelTemplateTest, ::testing::ValuesIn(kTemplates), [](const auto& info) {
    const std::string path = info.param;
    return path.substr(path.rfind('/') + 1);
});

// The settings panel moves its two buttons to 80 and 160 units below the gear when it unfolds.
TEST_F(PanelWorld, UnfoldedSettingButtonsClearTheGearAndEachOther) {
    MakeUiRoot();
    bt::GameObject* made = assets.Instantiate("UI/Setting", &uiRoot->GetTransform());
    ASSERT_NE(made, nullptr);
    bt::Transform* gear = made->GetTransform().Find("SettingBtn");
    ASSERT_NE(gear, nullptr);
    // The gear goes in first: in a failure message 0 is the gear, 1 the vibrator button and 2 the
    // music button.
    std::vector<Box> boxes = {ScreenBox(*gear->Owner().GetComponent<bt::RectLayout>())};
    const std::pair<const char*, float> unfolded[] = {{"SettingBtn/VibratorBtn", -80},
                                                      {"SettingBtn/MusicBtn", -160}};
    for (const auto& [path, y] : unfolded) {
        bt::Transform* button = made->GetTransform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->Owner().SetActive(true);
        button->SetLocalPosition({0, y, 0});
        boxes.push_back(ScreenBox(*button->Owner().GetComponent<bt::RectLayout>()));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].yMin, 0.0f);
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
    }
}

}  // namespace
