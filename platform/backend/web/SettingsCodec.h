#pragma once
// The stored settings as one JSON text, which the browser keeps under one storage key, so a frame's
// changes land in a single write:
//   {"version": 1, "settings": {"money": [0, 1200], "speed": [1, 2.5], "Road1": [2, "Main Street"]}}
// Each value is [kind, value] with the kind numbers of SettingValue; a float that is not finite is
// written as "nan", "inf" or "-inf".
#include <string>
#include <string_view>

#include "platform/settings/MemorySettingsStore.h"

namespace bt::web {

// Replaces `out`'s contents, reusing its buffer.
void EncodeSettings(const MemorySettingsStore& store, std::string& out);

// Sets every value of `text` in `into`. False, with `problem` saying why, when the text as a whole is
// not stored settings (then `into` is untouched); a single unreadable value is skipped with a warning
// naming `sourceName` and its key.
bool DecodeSettings(std::string_view text, std::string_view sourceName, MemorySettingsStore& into,
                    std::string& problem);

}  // namespace bt::web
