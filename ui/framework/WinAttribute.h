#pragma once
// Marks a panel class: the framework builds one of every class carrying it, from its template, in
// the order the marks give.
#include <string>
#include <vector>

#include "platform/assets/Marker.h"
#include "platform/assets/TypeRegistry.h"
#include "ui/framework/WinData.h"

// Where a window comes when the UI is built: lower first. A panel's set-up sees only the panels
// built before it, so this is written beside each panel rather than left to registration.
struct WinOrder {
    int value;
};

class WinAttribute {
public:
    WinAttribute(WinOrder order, ZOLVEK::UIFramework::WinEnum winEnum, std::string path,
                 ZOLVEK::UIFramework::WinType type)
        : Data(winEnum, std::move(path), type), Order(order.value) {}

    ZOLVEK::UIFramework::WinData Data;
    int Order;

    // The public classes of the game carrying one, by their order. Two with the same order are an
    // error, logged with both names; both are still built, the one registered first before the other.
    static std::vector<const bt::TypeInfo*> Windows();
};

// The class marker, declared beside the class it marks:
//   types.Add<MainPanel>().Base<MainPanelProp>().Mark(
//       Win(WinOrder{3}, WinEnum::Main, "UI/Main", WinType::Normal));
inline bt::Marker Win(WinOrder order, ZOLVEK::UIFramework::WinEnum winEnum, std::string path,
                      ZOLVEK::UIFramework::WinType type) {
    return {"WinAttribute", WinAttribute(order, winEnum, std::move(path), type)};
}
