// The desktop's session setup, kept apart from the session so the web build needs no SQLite.
#include "app/session/GameSession.h"
#include "platform/backend/sqlite/SettingsStoreFactory.h"

SessionSetup SessionSetupOf(const RunnerOptions& options) {
    SessionSetup setup;
    setup.assetsDir = options.assetsDir;
    setup.scene = options.scene;
    setup.dataDir = options.dataDir;
    setup.dataPath = options.dataDir;
    if (!options.dataDir.empty()) setup.openSettings = bt::OpenSettingsStore;
    setup.seed = options.seed;
    setup.screenWidth = options.screenWidth;
    setup.screenHeight = options.screenHeight;
    return setup;
}
