/*
 * Judges the include lines of a source tree against a fixed graph of folders. Locate turns a path
 * into a Where, and IncludeRuleBroken and SystemIncludeRuleBroken decide from those values and the
 * tables, with an empty string meaning allowed. FindViolations and FindPlatformCycles list the C++
 * files, pull out their include lines and feed the paths through Locate; the first reports broken
 * rules, the second builds a graph of platform folders and searches it for cycles. Nothing is kept
 * between calls but the constant tables.
 */
#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace layering {
namespace {

namespace fs = std::filesystem;

struct TopFolder {
    std::string_view name;
    Layer layer;
};

// The source folders in layer order; packages, tools and bench take their places beside them.
constexpr TopFolder kTopFolders[] = {
    {"platform", Layer::Platform}, {"packages", Layer::Package}, {"framework", Layer::Framework},
    {"gameplay", Layer::Gameplay}, {"world", Layer::World},      {"ui", Layer::Ui},
    {"app", Layer::App},           {"tools", Layer::App},        {"bench", Layer::App},
};

// Backends that build on another one (their CMake library links it).
constexpr std::pair<std::string_view, std::string_view> kBackendBase[] = {
    {"platform/backend/egl", "platform/backend/gl"},
    {"platform/backend/sdl", "platform/backend/gl"},
    {"platform/backend/web", "platform/backend/gl"},
};

// Packages that build on another one (their CMake library links it).
constexpr std::pair<std::string_view, std::string_view> kPackageBase[] = {
    {"packages/coin_tween", "packages/tween_drivers"},
};

// Headers of the native libraries behind the backends, by how their include starts.
constexpr std::string_view kNativeHeaders[] = {"SDL",  "epoxy/", "GL/",     "GLES",
                                               "EGL/", "KHR/",   "sqlite3", "emscripten"};

// The game's layers from the bottom; backends and packages stand beside them.
constexpr Layer kLayerOrder[] = {Layer::Platform, Layer::Framework, Layer::Gameplay,
                                 Layer::World,    Layer::Ui,        Layer::App};

// Platform ranks 0 and App 5. Backend and Package are not in the table and would come out as 6,
// above everything, so IncludeRuleBroken settles both layers before it compares ranks.
int Rank(Layer layer) {
    return static_cast<int>(std::find(std::begin(kLayerOrder), std::end(kLayerOrder), layer) -
                            std::begin(kLayerOrder));
}

// The parts are views into the caller's path, which must outlive them. An empty path gives no
// parts.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        // Without this break npos + 1 would wrap to 0, remove nothing and loop forever.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

std::string Join(const std::vector<std::string_view>& parts, std::size_t count) {
    std::string joined;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) joined += '/';
        joined += parts[i];
    }
    return joined;
}

// A source file (not a test): its layer and the folder that names it.
std::optional<Where> LocateSource(const std::vector<std::string_view>& parts) {
    if (parts.empty()) return std::nullopt;
    const auto top = std::find_if(std::begin(kTopFolders), std::end(kTopFolders),
                                  [&](const TopFolder& t) { return t.name == parts[0]; });
    if (top == std::end(kTopFolders)) return std::nullopt;
    // Named by the folder below the top one, where there is one: "platform/render", "gameplay/dig".
    Where where{top->layer, Join(parts, parts.size() > 2 ? 2 : 1)};
    // Four parts are needed, so platform/backend/gl/GlDevice.cpp becomes platform/backend/gl,
    // while a file lying directly in platform/backend/ stays in the platform layer. Deeper folders
    // fold into their backend: platform/backend/web/browser/WebPage.cpp belongs to
    // platform/backend/web.
    if (top->layer == Layer::Platform && parts.size() > 3 && parts[1] == "backend")
        where = {Layer::Backend, Join(parts, 3)};
    if (top->name == "bench") where.native = true;
    return where;
}

}  // namespace

std::optional<Where> Locate(std::string_view path) {
    const std::vector<std::string_view> parts = Split(path);
    if (parts.empty() || parts[0] != "tests") return LocateSource(parts);

    // Below tests/, the path the file would have in the folder it mirrors.
    const std::vector<std::string_view> mirrored(parts.begin() + 1, parts.end());
    // Covers files lying directly in tests/, and also keeps the code below from reading
    // mirrored[0] or stepping back from end() on an empty list.
    if (mirrored.size() < 2) return Where{Layer::Platform, "tests", true};
    const std::optional<Where> source = LocateSource(mirrored);
    Where where = source ? *source : Where{Layer::Platform, std::string(mirrored[0])};
    // A test of a backend is a native test, not part of the backend.
    const bool ofBackend = where.layer == Layer::Backend;
    where.folder = "tests/" + where.folder;
    where.test = true;
    const bool fixtures = mirrored[0] == "fixtures";
    // The search stops before the last part, so a folder named native counts but a file of that
    // name does not.
    const bool nativeFolder = std::find(mirrored.begin(), mirrored.end() - 1, "native") != mirrored.end() - 1;
    where.native = fixtures || nativeFolder || ofBackend || mirrored[0] == "app" || mirrored[0] == "fuzz";
    // App has the highest rank, so a native test may include the layers below it. Fixtures keep
    // the platform layer with native set: they reach backends but not framework.
    if (where.native && !fixtures) where.layer = Layer::App;
    return where;
}

// The order of the checks matters: tests first, then the same folder, then backends and packages,
// which have no rank, and the rank comparison last.
std::string IncludeRuleBroken(const Where& from, const Where& to) {
    const std::string refusal = from.folder + " may not include " + to.folder;
    if (to.test) {
        if (!from.test) return refusal + ": only tests include tests";
        // The copies drop the test flag, so the recursion goes one level deep and compares the
        // layers the two tests stand in. The folder names keep their tests/ prefix for the
        // message.
        return IncludeRuleBroken({from.layer, from.folder}, {to.layer, to.folder});
    }
    if (from.folder == to.folder) return "";
    if (to.layer == Layer::Backend) {
        if (from.layer == Layer::App || from.native) return "";
        for (const auto& [backend, base] : kBackendBase)
            if (from.folder == backend && to.folder == base) return "";
        return refusal + ": backends are for app only";
    }
    // substr(6) cuts the tests/ prefix: tests/packages/coin_tween is judged as
    // packages/coin_tween. It is taken on a string_view because substr on the string would return
    // a temporary and leave the view dangling.
    if (from.layer == Layer::Package) {
        // A package's tests stand where the package does.
        const std::string_view package = from.test ? std::string_view(from.folder).substr(6) : from.folder;
        if (package == to.folder) return "";
        for (const auto& [builder, base] : kPackageBase)
            if (package == builder && to.folder == base) return "";
    }
    if (from.layer == Layer::Backend || from.layer == Layer::Package)
        return to.layer == Layer::Platform ? "" : refusal + ": it builds on platform only";
    if (to.layer == Layer::Package)
        return from.layer == Layer::Ui || from.layer == Layer::App
                   ? ""
                   : refusal + ": packages are for ui and app";
    // Equal ranks pass, so folders of one layer may include each other. Gameplay (2) including
    // world (3) is refused; ui (4) including world passes.
    if (Rank(to.layer) > Rank(from.layer)) return refusal + ": it is a layer above";
    return "";
}

// The match is by prefix: SDL covers SDL2/SDL.h. Unlike for backend folders, being in the app
// layer is not enough here.
std::string SystemIncludeRuleBroken(const Where& from, std::string_view header) {
    const bool nativeHeader =
        std::any_of(std::begin(kNativeHeaders), std::end(kNativeHeaders),
                    [&](std::string_view prefix) { return header.starts_with(prefix); });
    if (!nativeHeader || from.layer == Layer::Backend || from.native) return "";
    return from.folder + " may not include <" + std::string(header) +
           ">: native libraries are for backends only";
}

// Reads line by line without preprocessing, so an include inside an inactive #if block is listed
// too. A file that can't be opened gives an empty list.
std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) continue;
        const char close = line[at] == '"' ? '"' : '>';
        const std::size_t end = line.find(close, at + 1);
        if (end == std::string::npos) continue;
        // For #include "ui/A.h" the opening quote is at 9 and the closing one at 16, so the target
        // is the 6 characters from 10.
        includes.push_back({number, line, line.substr(at + 1, end - at - 1), close == '>'});
    }
    return includes;
}

namespace {

bool IsCppFile(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// Every C++ file of the checked folders, relative to the root, in path order.
std::vector<std::string> SourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::vector<std::string_view> tops{"tests"};
    for (const TopFolder& top : kTopFolders) tops.push_back(top.name);
    for (std::string_view top : tops) {
        const fs::path dir = root / top;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsCppFile(entry.path()))
                files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no set order; sorting keeps reports stable and decides which include
    // FindPlatformCycles sees first.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<Violation> FindViolations(const fs::path& root) {
    std::vector<Violation> violations;
    for (const std::string& file : SourceFiles(root)) {
        const std::optional<Where> from = Locate(file);
        if (!from) continue;
        for (const Include& include : ReadIncludes(root / file)) {
            std::string reason;
            if (include.system) {
                reason = SystemIncludeRuleBroken(*from, include.target);
            } else if (const std::optional<Where> to = Locate(include.target)) {
                reason = IncludeRuleBroken(*from, *to);
            } else {
                reason = "includes are written from the source root, starting with a checked folder";
            }
            if (!reason.empty()) violations.push_back({file, include, reason});
        }
    }
    return violations;
}

std::vector<std::vector<std::string>> FindPlatformCycles(const fs::path& root) {
    // folder -> folder it includes -> the first line that does
    std::map<std::string, std::map<std::string, std::string>> edges;
    for (const std::string& file : SourceFiles(root)) {
        const std::optional<Where> from = Locate(file);
        if (!from || from->test || from->layer != Layer::Platform) continue;
        for (const Include& include : ReadIncludes(root / file)) {
            const std::optional<Where> to = include.system ? std::nullopt : Locate(include.target);
            // Includes within one folder are dropped, so a component of a single folder can't be a
            // cycle.
            if (!to || to->test || to->layer != Layer::Platform || to->folder == from->folder) continue;
            // try_emplace keeps the first include seen for a pair of folders and ignores later
            // ones.
            edges[from->folder].try_emplace(to->folder, file + ":" + std::to_string(include.line) + ": " +
                                                            include.text + " (" + from->folder + " -> " +
                                                            to->folder + ")");
        }
    }

    // Tarjan's strongly connected components; each one of more than a folder holds a cycle.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> components;
    int counter = 0;
    // With edges a to b, b to a and b to c: a gets index 0, b 1 and c 2. c closes alone and is
    // dropped; b sees a on the stack, so its low falls to 0 and it returns; a keeps low 0, equal
    // to its index, and pops b and a as one component.
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = counter++;
        stack.push_back(folder);
        onStack.insert(folder);
        // edges[folder] adds an empty entry for a folder without includes; inserting into a
        // std::map leaves the iterators of the outer visits valid.
        for (const auto& [next, line] : edges[folder]) {
            if (!index.contains(next)) {
                visit(next);
                low[folder] = std::min(low[folder], low[next]);
            } else if (onStack.contains(next)) {
                // A folder already off the stack belongs to a finished component and must not
                // lower this one.
                low[folder] = std::min(low[folder], index[next]);
            }
        }
        if (low[folder] != index[folder]) return;
        std::set<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.insert(member);
        } while (member != folder);
        if (component.size() > 1) components.push_back(std::move(component));
    };
    // The names are copied first because visit may add entries to edges.
    std::vector<std::string> folders;
    for (const auto& [folder, targets] : edges) folders.push_back(folder);
    for (const std::string& folder : folders)
        if (!index.contains(folder)) visit(folder);

    // One shortest cycle through the first folder of each component, found breadth first.
    std::vector<std::vector<std::string>> cycles;
    for (const std::set<std::string>& component : components) {
        const std::string& start = *component.begin();
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier{start};
        // start is not marked at the outset, so it enters cameFrom when an edge leads back to it,
        // which ends the search. That happens for every component, since each of its folders can
        // reach the others.
        while (!frontier.empty() && !cameFrom.contains(start)) {
            std::vector<std::string> next;
            for (const std::string& folder : frontier)
                for (const auto& [target, line] : edges[folder])
                    if (component.contains(target) && !cameFrom.contains(target)) {
                        cameFrom[target] = folder;
                        next.push_back(target);
                    }
            frontier = std::move(next);
        }
        std::vector<std::string> cycle;
        std::string at = start;
        // Walks back from start. For a to b to a it collects the line of b to a, then that of a to
        // b, and the reverse below puts them in travel order. A do-while is needed because the
        // walk begins at the folder it ends on.
        do {
            const std::string& previous = cameFrom[at];
            cycle.push_back(edges[previous][at]);
            at = previous;
        } while (at != start);
        std::reverse(cycle.begin(), cycle.end());
        cycles.push_back(std::move(cycle));
    }
    return cycles;
}

}  // namespace layering
