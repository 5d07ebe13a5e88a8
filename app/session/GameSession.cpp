#include "app/session/GameSession.h"

#include "app/runner/GameTypes.h"
#include "app/session/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/files/DataPath.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/MemorySettingsStore.h"

GameSession::GameTypes::GameTypes() { RegisterGameTypes(); }

GameSession::GameSession(const SessionSetup& setup)
    : setup(setup),
      mixer(setup.audio ? setup.audio->SampleRate() : kGameSoundRate),
      engine(world, setup.renderDevice),
      assets(setup.assetsDir, BLACKTOP_PICTURES_DIR) {
    if (setup.audio) audioOutput.emplace(mixer, *setup.audio);
    bt::AssetDatabase::SetCurrent(&assets);
    world.GetScreen().SetSize(setup.screenWidth, setup.screenHeight);
}

GameSession::~GameSession() {
    // The world goes last, after the asset database: what its objects store on their way out lands
    // in memory, and none of them finds a database that is about to go.
    world.SetSettings(nullptr);
    bt::AssetDatabase::SetCurrent(nullptr);
}

bool GameSession::Start() {
    if (setup.openSettings) settings = setup.openSettings(setup.dataDir);
    if (!settings) settings = std::make_unique<bt::MemorySettingsStore>();
    world.SetSettings(settings.get());
    bt::DataPath::Set(setup.dataPath);
    // The world's end unplugs it.
    bt::Haptics::SetDevice(setup.haptics);
    LoadGameSounds(mixer, setup.assetsDir);
    // The world's end unplugs it too.
    bt::Audio::SetMixer(&mixer);
    bt::Random::Shared().Seed(setup.seed);
    if (assets.LoadScene(setup.scene)) {
        bt::Audio::PlayMusic(kGameMusic);
        return true;
    }
    bt::Log::Error("cannot load the scene \"" + setup.scene + "\"");
    return false;
}

void GameSession::RunFrame(float seconds) {
    engine.RunFrame(seconds);
    if (audioOutput) audioOutput->Pump(seconds, world.GetClock().TimeScale() == 0.0f);
}

bt::RenderSystem& GameSession::Render() { return *world.GetSystem<bt::RenderSystem>(); }
