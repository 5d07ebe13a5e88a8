#pragma once
// Marks a control field of a panel: the child path of its scene object below the panel root (empty:
// the root itself), and whether its rectangle takes part in screen adaptation.
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Marker.h"

class UIControlAttribute {
public:
    UIControlAttribute(std::string path, bool matchable) : Path(std::move(path)), Matchable(matchable) {}

    std::string Path;
    bool Matchable;
};

// The field marker, declared beside the field it marks:
//   .Field("moneyText", &MainPanelProp::moneyText, UIControl("Top/Money/Text"))
inline std::vector<bt::Marker> UIControl(std::string path, bool matchable = false) {
    return {{"UIControlAttribute", UIControlAttribute(std::move(path), matchable)}};
}
