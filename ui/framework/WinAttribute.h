#pragma once
// Marks a panel class: the framework builds one of every class carrying it, from its template.
#include <string>

#include "platform/assets/Marker.h"
#include "ui/framework/WinData.h"

class WinAttribute {
public:
    WinAttribute(ZOLVEK::UIFramework::WinEnum winEnum, std::string path, ZOLVEK::UIFramework::WinType type)
        : Data(winEnum, std::move(path), type) {}

    ZOLVEK::UIFramework::WinData Data;
};

// The class marker, declared beside the class it marks:
//   types.Add<MainPanel>().Base<MainPanelProp>().Mark(Win(WinEnum::Main, "UI/Main", WinType::Normal));
inline bt::Marker Win(ZOLVEK::UIFramework::WinEnum winEnum, std::string path, ZOLVEK::UIFramework::WinType type) {
    return {"WinAttribute", WinAttribute(winEnum, std::move(path), type)};
}
