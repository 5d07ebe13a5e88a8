#pragma once
// The allowed graph of folders, as the layering test reads it from every #include of the source tree.
// Game layers from the bottom: platform, framework, gameplay, world, ui, app; each may include its
// own layer and those below. Beside them:
// - packages/<name>/ include platform, themselves and the packages they build on (coin_tween on
//   tween_drivers); ui and app may include them.
// - platform/backend/<name>/ include platform, themselves and the backends they build on (egl,
//   sdl and web on gl); only app may include them. System headers of native libraries (SDL, GL, EGL,
//   SQLite, emscripten) belong to the backends alone.
// - tools/ and bench/ sit with app.
// - tests/<folder>/ is held to the rule of the folder it mirrors, so a test program needs nothing
//   above what it tests; tests/app/, any native/ test folder, tests of a backend, tests/fixtures/,
//   the fuzz targets (tests/fuzz/) and bench/ serve the native programs, which link the app and every backend, so they may include
//   backends and their system headers. tests/ folders that mirror no source folder (fixtures/,
//   layering/) are held to platform's rule. Nothing outside tests/ includes tests/.
// Within platform, facility folders (render, text, ui, ...) may include each other but never in a
// cycle; the platform root (the type registration of all facilities) sits above them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

enum class Layer { Platform, Backend, Package, Framework, Gameplay, World, Ui, App };

// Where a file of the source tree sits, for the rules.
struct Where {
    Layer layer = Layer::Platform;
    // What names the file's place in messages and cycles: "platform/render", "platform/backend/gl",
    // "packages/coin_tween", "gameplay/dig", "tests/platform/render", "platform" for the root.
    std::string folder;
    bool test = false;
    // May include backends and native system headers (native test programs, benchmarks).
    bool native = false;
};

// Paths are relative to the source root ("platform/render/Mesh.h"). Nothing for a path outside
// the checked folders.
std::optional<Where> Locate(std::string_view path);

// Empty when `from` may include `to`; else why not.
std::string IncludeRuleBroken(const Where& from, const Where& to);
// Empty when a file at `from` may include this <system> header; else why not.
std::string SystemIncludeRuleBroken(const Where& from, std::string_view header);

struct Include {
    int line = 0;
    std::string text;     // the line as written
    std::string target;   // between the quotes or angle brackets
    bool system = false;  // <...>
};
std::vector<Include> ReadIncludes(const std::filesystem::path& file);

struct Violation {
    std::string file;  // relative to the source root
    Include include;
    std::string reason;
};

// Every include of every C++ file under the checked folders of `sourceRoot` that breaks a rule,
// in path order.
std::vector<Violation> FindViolations(const std::filesystem::path& sourceRoot);

// Each cycle among platform's folders (library files only), as the includes that close it, each
// "file:line: #include ... (from -> to)".
std::vector<std::vector<std::string>> FindPlatformCycles(const std::filesystem::path& sourceRoot);

}  // namespace layering
