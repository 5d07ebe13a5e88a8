/*
 * Writes a settings store out as compact JSON text and reads such text back into a store. Encoding
 * appends to the caller's string by hand, while decoding parses with the JSON library and checks
 * the document's shape before it sets a value. The kind number in each pair is the variant's index
 * on the way out and picks the setter on the way in, so both directions depend on the order of the
 * variant's types.
 */
#include "platform/backend/web/SettingsCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/parse/JsonText.h"

namespace bt::web {

namespace {

// Decoding accepts this number alone, so raising it makes text stored under the old number be
// refused as a whole.
constexpr int kCodecVersion = 1;

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        // Where plain char is signed, the bytes of a UTF-8 sequence are negative and would pass
        // the test for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            char escaped[8];
            // A newline (byte 10) becomes a backslash and u000a: six characters and a terminator,
            // which fit the eight bytes.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out.append(escaped);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const SettingValue& value) {
    char number[32];
    out.push_back('[');
    // One character holds the index, which works only while the variant has at most ten types.
    out.push_back(static_cast<char>('0' + value.index()));
    out.push_back(',');
    if (const int* whole = std::get_if<int>(&value)) {
        std::snprintf(number, sizeof number, "%d", *whole);
        out.append(number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // JSON has no number for NaN or infinity, so these go out as strings that ReadFloat turns
        // back.
        if (std::isnan(*real)) {
            out.append("\"nan\"");
        } else if (std::isinf(*real)) {
            out.append(*real > 0 ? "\"inf\"" : "\"-inf\"");
        } else {
            // Nine significant digits bring every float back exactly.
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(*real));
            out.append(number);
        }
    } else {
        AppendQuoted(out, std::get<std::string>(value));
    }
    out.push_back(']');
}

// Takes whole numbers too, since %.9g writes 2.0 as plain 2. On failure `out` is left as it was.
bool ReadFloat(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (name == "inf") out = std::numeric_limits<float>::infinity();
    else if (name == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

// False when the pair is not one of the three kinds.
bool SetValue(const std::string& key, const nlohmann::json& pair, MemorySettingsStore& into) {
    // The shape is tested before pair[0] is read, so a value that is not an array of two gives no
    // kind instead of being indexed.
    const std::optional<int> kind = pair.is_array() && pair.size() == 2 ? WholeInt(pair[0]) : std::nullopt;
    if (!kind) return false;
    const nlohmann::json& value = pair[1];
    switch (*kind) {
        case 0: {
            const std::optional<int> whole = WholeInt(value);
            if (!whole) return false;
            into.SetInt(key, *whole);
            return true;
        }
        case 1: {
            float real = 0.0f;
            if (!ReadFloat(value, real)) return false;
            into.SetFloat(key, real);
            return true;
        }
        case 2:
            if (!value.is_string()) return false;
            into.SetString(key, value.get_ref<const std::string&>());
            return true;
        default:
            return false;
    }
}

}  // namespace

void EncodeSettings(const MemorySettingsStore& store, std::string& out) {
    out.clear();
    out.push_back('{');
    AppendQuoted(out, "version");
    out.push_back(':');
    // Written as a single digit, so the version must stay below 10.
    out.push_back(static_cast<char>('0' + kCodecVersion));
    out.append(",\"settings\":{");
    bool first = true;
    store.ForEach([&](std::string_view key, const SettingValue& value) {
        if (!first) out.push_back(',');
        first = false;
        AppendQuoted(out, key);
        out.push_back(':');
        AppendValue(out, value);
    });
    out.append("}}");
}

bool DecodeSettings(std::string_view text, std::string_view sourceName, MemorySettingsStore& into,
                    std::string& problem) {
    const nlohmann::json document = ParseJsonText(text, problem);
    if (document.is_discarded()) return false;
    if (!document.is_object() || !document.contains("version") || !document.contains("settings")) {
        problem = "not an object with \"version\" and \"settings\"";
        return false;
    }
    if (document["version"] != kCodecVersion) {
        problem = "\"version\" is " + JsonExcerpt(document["version"]) + ", not " + std::to_string(kCodecVersion);
        return false;
    }
    const nlohmann::json& settings = document["settings"];
    if (!settings.is_object()) {
        problem = "\"settings\" is not an object";
        return false;
    }
    for (const auto& [key, pair] : settings.items()) {
        // A skipped value does not undo those set before it, and the function still returns true.
        if (!SetValue(key, pair, into))
            Log::Warning(std::string(sourceName) + ": settings/" + key + ": skipped, not a [kind, value] pair: " +
                         JsonExcerpt(pair));
    }
    return true;
}

}  // namespace bt::web
