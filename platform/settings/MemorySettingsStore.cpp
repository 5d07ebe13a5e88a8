/*
 * Keeps the settings in an ordered map and records beside it what changed, so a derived store can
 * write out just that. The setters go through Write(), which lists an entry as changed once, and
 * the getters go through Find(), falling back to the default when the key is absent or holds
 * another kind. The change list points straight at map entries, which stay put while others come
 * and go, so an entry has to leave the list before it is erased.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <algorithm>

namespace bt {

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const SettingValue* value = Find(key);
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const SettingValue* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const SettingValue* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    Write(key).emplace<int>(value);
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    Write(key).emplace<float>(value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    SettingValue& stored = Write(key);
    // Assigning into the string already there reuses its buffer.
    if (std::string* text = std::get_if<std::string>(&stored))
        text->assign(value);
    else
        stored.emplace<std::string>(value);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto found = entries.find(key);
    if (found == entries.end()) return;
    // Must come before the erase, which frees the entry this pointer refers to; ForgetChanges()
    // would otherwise write through it.
    if (found->second.written) std::erase(changes.written, &*found);
    changes.deletedKeys.push_back(found->first);
    entries.erase(found);
}

void MemorySettingsStore::DeleteAll() {
    entries.clear();
    // The listed entries are gone by now, so the pointers are dropped unread. Keys set after this
    // are listed again and apply after the wipe.
    changes.written.clear();
    changes.deletedKeys.clear();
    changes.deletedAll = true;
}

void MemorySettingsStore::EndFrame() {
    ForgetChanges();
}

void MemorySettingsStore::ForgetChanges() {
    for (Entries::value_type* entry : changes.written) entry->second.written = false;
    changes.written.clear();
    changes.deletedKeys.clear();
    changes.deletedAll = false;
}

SettingValue& MemorySettingsStore::Write(std::string_view key) {
    auto found = entries.lower_bound(key);
    // lower_bound gives the place where the key belongs, so the insert needs no second search.
    if (found == entries.end() || found->first != key) found = entries.emplace_hint(found, key, Entry{});
    if (!found->second.written) {
        found->second.written = true;
        changes.written.push_back(&*found);
    }
    return found->second.value;
}

const SettingValue* MemorySettingsStore::Find(std::string_view key) const {
    auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second.value;
}

}  // namespace bt
