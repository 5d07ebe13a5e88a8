#pragma once
// Stored settings in the browser's local storage, all of them as one JSON text under one key
// (SettingsCodec), so the end of a frame writes its changes in a single step and a tab closed at any
// moment keeps everything up to the last frame.
#include <memory>
#include <string>

#include "platform/settings/MemorySettingsStore.h"

namespace bt::web {

class BrowserSettingsStore final : public MemorySettingsStore {
public:
    // Always a working store. Storage the browser refuses (private mode, disabled, full) is said as
    // an error and the game plays on in memory; a stored text that is not our settings is said, kept
    // aside under "<storageKey>.corrupt", and the game starts afresh.
    static std::unique_ptr<BrowserSettingsStore> Open(std::string storageKey);

    ~BrowserSettingsStore() override;
    BrowserSettingsStore(const BrowserSettingsStore&) = delete;
    BrowserSettingsStore& operator=(const BrowserSettingsStore&) = delete;

    // A refused write logs one error, keeps the values in memory and is tried again every frame.
    void EndFrame() override;

private:
    explicit BrowserSettingsStore(std::string storageKey) : storageKey(std::move(storageKey)) {}
    void Write();

    std::string storageKey;
    std::string text;  // reused, so a frame's write allocates only when the settings grow
    bool unsaved = false;
    bool failing = false;
};

}  // namespace bt::web
