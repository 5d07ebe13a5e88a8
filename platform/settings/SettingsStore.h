#pragma once
// Stored settings: the player's progress as ints, floats and strings by key.
#include <string>
#include <string_view>

namespace bt {

// Every read is served from memory. Writes land in memory at once and reach the disk when the
// engine calls EndFrame() at the end of the frame, all of a frame's changes in one go.
// A key holds one kind at a time; reading it as another kind gives the default, and writing
// another kind replaces it.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Commits what this frame changed; cheap when nothing changed.
    virtual void EndFrame() = 0;
};

}  // namespace bt
