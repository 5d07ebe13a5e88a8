#pragma once
// A direct pass-through to the stored settings of the current world. Without a world there is no
// store: each call logs an error naming itself and the key, and reads give the default.
#include <string>
#include <string_view>

class PlayerPrefsHelp {
public:
    PlayerPrefsHelp() = delete;

    static void Save(std::string_view key, int data);
    static void Save(std::string_view key, std::string_view data);
    static void Save(std::string_view key, float data);
    static int GetInt(std::string_view key, int defaultValue);
    // For values the game computes with (money, levels): a stored value outside [lowest, highest]
    // was not written by the game; it is read as the nearest end, with a warning naming the key.
    static int GetInt(std::string_view key, int defaultValue, int lowest, int highest);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool Exist(std::string_view key);
    // Commits the pending writes now instead of at the end of the frame.
    static void Save();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};
