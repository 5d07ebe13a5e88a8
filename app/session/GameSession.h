#pragma once
// One run of the game, whichever runner drives it: the game's types, the world and its engine (every
// system installed, the render system drawing on the runner's device), the asset database as the
// current one, the stored settings, the seed and the haptics device, the scene, and the tear-down of
// all of it in order. A runner brings only its render device, its input source and its frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/RunnerOptions.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/settings/SettingsStore.h"

namespace bt {
class IAudioDevice;
class IHaptics;
class IRenderDevice;
class RenderSystem;
}  // namespace bt

struct SessionSetup {
    std::string assetsDir = BLACKTOP_ASSETS_DIR;
    std::string scene = "scenes/Game";
    std::string dataDir;  // where the stored settings live; empty keeps them in memory for the session
    // Opens the stored settings of dataDir (the desktop's file, the browser's storage); none keeps them
    // in memory for the session.
    std::function<std::unique_ptr<bt::ISettingsStore>(const std::string& dataDir)> openSettings;
    // Where the game writes files of its own (screenshots, the analytics log); empty keeps none.
    std::string dataPath;
    std::uint64_t seed = 1;
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
    // None is owned; each must outlive the session. No device: nothing is drawn, and the scene is
    // not walked for drawing. No haptics: pulses go nowhere. No audio: sounds are still mixed and
    // counted, and heard nowhere.
    bt::IRenderDevice* renderDevice = nullptr;
    bt::IHaptics* haptics = nullptr;
    bt::IAudioDevice* audio = nullptr;
};

// The options the desktop's runners share: assets, scene, stored settings (the SQLite file of a data
// directory), seed, and the headless screen.
SessionSetup SessionSetupOf(const RunnerOptions& options);

class GameSession {
public:
    // Registers the game's types and makes the world, its engine and the asset database; nothing
    // is stored or loaded yet, so the assets can be checked without a game.
    explicit GameSession(const SessionSetup& setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the stored settings, plugs in the haptics device and the mixer with the game's sounds,
    // seeds the random source, loads the scene and starts the music; false, logged, when the scene
    // cannot be loaded.
    bool Start();
    // The engine's frame, then its sound to the audio device.
    void RunFrame(float seconds);

    bt::World& GetWorld() { return world; }
    bt::Engine& GetEngine() { return engine; }
    bt::AssetDatabase& Assets() { return assets; }
    bt::RenderSystem& Render();
    bt::Mixer& GetMixer() { return mixer; }

private:
    struct GameTypes {
        GameTypes();
    };

    SessionSetup setup;
    GameTypes types;  // first: every template read after it knows the game's types
    // Before the world: what the world's objects play on their way out lands in a live mixer.
    bt::Mixer mixer;
    bt::World world;
    bt::Engine engine;
    bt::AssetDatabase assets;
    std::unique_ptr<bt::ISettingsStore> settings;
    std::optional<bt::AudioOutput> audioOutput;
};
