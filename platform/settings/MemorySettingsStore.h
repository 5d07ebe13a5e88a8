#pragma once
// Settings kept in memory only: the headless default and the fallback when the disk cannot be used.
// Stores that persist derive from it and write the recorded changes out in EndFrame().
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace bt {

// The variant index is the kind number persistent stores write to disk: never reorder.
using SettingValue = std::variant<int, float, std::string>;

class MemorySettingsStore : public ISettingsStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Nothing to write out; only forgets the recorded changes.
    void EndFrame() override;

    // Every key with its value, in key order; visit(std::string_view key, const SettingValue& value).
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [key, entry] : entries) visit(std::string_view(key), entry.value);
    }

protected:
    struct Entry {
        SettingValue value;
        bool written = false;  // already listed in Changes::written
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    // What changed since the last ForgetChanges(), in the order a store applies it: first wipe
    // everything if deletedAll, then drop deletedKeys, then write the entries in written. Each
    // key is listed once in written however often it changed; a key deleted after its write is
    // only in deletedKeys.
    struct Changes {
        bool deletedAll = false;
        std::vector<std::string> deletedKeys;
        std::vector<Entries::value_type*> written;

        bool Empty() const { return !deletedAll && deletedKeys.empty() && written.empty(); }
    };

    const Changes& PendingChanges() const { return changes; }
    // Keeps the buffers' capacity, so a steady stream of writes stops allocating.
    void ForgetChanges();

private:
    // Finds or adds the entry for key and lists it as written.
    SettingValue& Write(std::string_view key);
    const SettingValue* Find(std::string_view key) const;

    Entries entries;
    Changes changes;
};

}  // namespace bt
