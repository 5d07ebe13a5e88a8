/*
 * Two special actions control the clock: one stops time and saves a picture of the screen, the
 * other sets the time scale back to 1. The capture works out a folder from the screen size,
 * creates it, counts the files in it and passes a unique path to the render system, which reports
 * the result through a callback. Each failure on the way ends the capture but leaves time stopped
 * until Resume runs.
 */
#include "world/tools/ScreenShot.h"

#include <cstdio>
#include <filesystem>

#include "framework/Extend.h"
#include "framework/Manager/SpecialActionManager.h"
#include "platform/core/World.h"
#include "platform/files/DataPath.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"

namespace {

// A version 4 GUID in its usual text form, drawn from the game's one random source.
std::string NewScreenshotGuid() {
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        // One 32-bit draw fills four bytes, lowest first, so four draws make up the 16 bytes.
        const std::uint32_t draw = bt::Random::Shared().NextUInt();
        for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<unsigned char>(draw >> (8 * b));
    }
    // The high four bits of this byte hold the version and become 4, so 0xAB turns into 0x4B. In
    // byte 8 the top two bits hold the variant and become binary 10, so 0xFF turns into 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give the groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// Counts regular files of whatever kind, without entering subfolders. An error ends the walk with
// the count so far, which is 0 for a folder that cannot be opened.
int ScreenshotFilesIn(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) ++count;
    return count;
}

}  // namespace

// Each screen size has its own folder, such as one ending in "1920x1080". An empty result means
// there is no data directory, and callers must test for it.
std::string ScreenShot::Folder(int width, int height) {
    const std::string& data = bt::DataPath::Get();
    if (data.empty()) return {};
    return (std::filesystem::path(data) / (std::string(ProductName) + "_Screenshot") /
            (std::to_string(width) + "x" + std::to_string(height)))
        .string();
}

void ScreenShot::OnFirstFrame() {
    using ZOLVEK::Manager::SpecialActionManager;
    SpecialActionManager* actions = SpecialActionManager::Instance();
    if (!actions) return;
    // The actions outlive this call, so they hold a handle and do nothing once the component is
    // gone.
    const bt::Handle<ScreenShot> self(this);
    actions->RegistSpecialAction(SpecialAction::TimeScaleZero, *this, SpecialActionManager::Action::Keyed(this, [self] {
        if (ScreenShot* live = self.Get()) live->FreezeAndCapture();
    }, 0));
    actions->RegistSpecialAction(SpecialAction::TimeScaleOne, *this, SpecialActionManager::Action::Keyed(this, [self] {
        if (ScreenShot* live = self.Get()) live->Resume();
    }, 1));
}

void ScreenShot::FreezeAndCapture() {
    bt::World& world = *bt::World::Current();
    // Time stops before any of the checks below, so the freeze works even where no picture can be
    // saved.
    world.GetClock().SetTimeScale(0.0f);
    const int width = world.GetScreen().Width();
    const int height = world.GetScreen().Height();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string folder = Folder(width, height);
    if (folder.empty()) {
        Extend::Warn("ScreenShot on " + GetGameObject().Path() +
                     ": this target has no data directory, so no screenshot is saved (the game stays frozen)");
        return;
    }
    bt::RenderSystem* render = world.GetSystem<bt::RenderSystem>();
    if (!render) {
        Extend::Warn("ScreenShot on " + GetGameObject().Path() +
                     ": nothing renders the screen, so no screenshot is saved (the game stays frozen)");
        return;
    }
    const std::string file = size + "_" + NewScreenshotGuid() + ".png";
    std::error_code error;
    // A folder that already exists is no error here, so repeated captures at one size pass.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Extend::Error("ScreenShot: cannot create the folder \"" + folder + "\": " + error.message());
        return;
    }
    // Taken before the new picture is written, hence the count + 1 in the log: four files already
    // there are reported as five.
    const int count = ScreenshotFilesIn(folder);
    const std::string path = (std::filesystem::path(folder) / file).string();
    // Said once the picture is written: a device without pixels saves nothing and says so itself.
    render->CaptureScreen(path, [file, folder, count](bool saved) {
        if (saved)
            Extend::Log("***截图成功:" + file + "  |***存放路径" + folder + "  |***该尺寸数量" + std::to_string(count + 1));
    });
}

void ScreenShot::Resume() { bt::World::Current()->GetClock().SetTimeScale(1.0f); }
