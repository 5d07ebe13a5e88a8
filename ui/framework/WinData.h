#pragma once
// What the registry knows of a window: which one it is, its template and its kind.
#include <string>

namespace ZOLVEK::UIFramework {

enum class WinEnum : int { None = 100, Main = 101, Pause = 102, Setting = 103, Test = 104, Upgrade = 105, Complete = 106, Fail = 107 };

// Stored and printed; nothing branches on it.
enum class WinType : int { None = 200, Normal = 201, Interlude = 202, Notify = 203 };

struct WinData {
    // The empty data of a lookup that failed: zero enumerators, empty strings.
    WinData() = default;
    WinData(WinEnum winEnum, std::string path, WinType type);

    WinEnum winEnum = static_cast<WinEnum>(0);
    std::string path;
    WinType type = static_cast<WinType>(0);
    // The part of `path` after its last "/" followed by "Panel": "UI/Main" gives "MainPanel".
    std::string name;

    // "Main: path => UI/Main, type => Normal"
    std::string ToString() const;
};

}  // namespace ZOLVEK::UIFramework
