/*
 * Reads and writes single settings through the store of the current world. Each call looks the
 * world up afresh through the Store helpers and keeps no pointer between calls, so a change of
 * world is picked up at once. With no world the helpers log an error and return null, which turns
 * writes into no-ops and lets reads fall back.
 */
#include "framework/PlayerPrefsHelp.h"

#include <string>

#include "framework/Extend.h"
#include "platform/core/World.h"

namespace {

bt::ISettingsStore* Store(std::string_view call) {
    if (bt::World* world = bt::World::Current()) return &world->Settings();
    Extend::Error(std::string("PlayerPrefsHelp.").append(call).append(": no world, so no stored settings"));
    return nullptr;
}

// The key is named even when empty, so a caller that lost its key shows up as ("").
bt::ISettingsStore* Store(std::string_view operation, std::string_view key) {
    // The world is checked here first so that the label, such as GetInt("level"), is built only
    // when there is an error to log.
    if (bt::World* world = bt::World::Current()) return &world->Settings();
    return Store(std::string(operation).append("(\"").append(key).append("\")"));
}

}  // namespace

void PlayerPrefsHelp::Save(std::string_view key, int data) {
    if (auto* store = Store("Save", key)) store->SetInt(key, data);
}

void PlayerPrefsHelp::Save(std::string_view key, std::string_view data) {
    if (auto* store = Store("Save", key)) store->SetString(key, data);
}

void PlayerPrefsHelp::Save(std::string_view key, float data) {
    if (auto* store = Store("Save", key)) store->SetFloat(key, data);
}

int PlayerPrefsHelp::GetInt(std::string_view key, int defaultValue) {
    const auto* store = Store("GetInt", key);
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

int PlayerPrefsHelp::GetInt(std::string_view key, int defaultValue, int lowest, int highest) {
    // The default goes through the same range check: with no world, a default of 0 and a range of
    // 1..99 give 1 and the warning.
    const int stored = GetInt(key, defaultValue);
    if (stored >= lowest && stored <= highest) return stored;
    // Only the returned value is adjusted. With 1..99, a stored 150 reads as 99 and -5 as 1, while
    // the store keeps its value, so the next read warns again.
    const int read = stored < lowest ? lowest : highest;
    Extend::Warn("PlayerPrefsHelp: stored \"" + std::string(key) + "\" is " + std::to_string(stored) +
                 ", outside " + std::to_string(lowest) + ".." + std::to_string(highest) + "; read as " +
                 std::to_string(read));
    return read;
}

std::string PlayerPrefsHelp::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* store = Store("GetString", key);
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

float PlayerPrefsHelp::GetFloat(std::string_view key, float defaultValue) {
    const auto* store = Store("GetFloat", key);
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

bool PlayerPrefsHelp::Exist(std::string_view key) {
    const auto* store = Store("Exist", key);
    // False means either that the key is absent or that there is no world.
    return store && store->HasKey(key);
}

void PlayerPrefsHelp::Save() {
    if (auto* store = Store("Save")) store->EndFrame();
}

void PlayerPrefsHelp::DeleteKey(std::string_view key) {
    if (auto* store = Store("DeleteKey", key)) store->DeleteKey(key);
}

void PlayerPrefsHelp::DeleteAll() {
    if (auto* store = Store("DeleteAll")) store->DeleteAll();
}
