/*
 * Checks level templates as JSON, without building any objects. Walk descends through children and
 * nested templates, gathering container keys, key clashes and tutorial step counts in a LevelWalk;
 * CheckLevels makes a fresh one for each level and turns it into field problems. Keys are
 * therefore compared within one level only.
 */
#include "world/level/LevelDataChecks.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"

namespace {

// The tutorial's steps, in their order; the first level holds each once.
constexpr const char* kTutorialSteps[] = {"TutorialDigSand",   "TutorialPutSand",    "TutorialDigStone", "TutorialPutStone",
                                          "TutorialGetAsphalt", "TutorialPaintRoad", "TutorialLevelUp"};
// Templates nest no deeper than this in a level; deeper is a loop.
constexpr int kNestingLimit = 16;

struct LevelWalk {
    std::map<std::string, std::string> containerKeys;  // stored key without the level number -> first path
    std::map<std::string, int> tutorialSteps;
    std::vector<std::string> clashes;
};

bool SavesContainer(const nlohmann::json& component) {
    if (component.value("type", "") != "ContainerObject") return false;
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    // A container is saved unless its data says false, so a missing `save` field counts as saved.
    return !fields.contains("save") || fields["save"] != false;
}

// `key`: the names from below the level's root down to this node, joined by "_" as the stored key
// has them (the deepest first); `path`: the same from the root down, for messages.
void Walk(const nlohmann::json& node, const std::string& key, const std::string& path, int depth, LevelWalk& walk) {
    // Depth grows by one with every child, nested template or not. The limit ends the walk when a
    // template contains itself, which would otherwise recurse without end.
    if (!node.is_object() || depth > kNestingLimit) return;
    const nlohmann::json* body = &node;
    // Holds the loaded template while `body` points into it.
    std::shared_ptr<const bt::Template> nested;
    if (node.contains("template") && node["template"].is_string())
        if (bt::AssetDatabase* assets = bt::AssetDatabase::Current())
            if ((nested = assets->LoadTemplate(node["template"].get<std::string>(), false))) body = &nested->root;
    auto eachComponent = [&](const nlohmann::json& holder, auto&& visit) {
        if (const auto found = holder.find("components"); found != holder.end() && found->is_array())
            for (const nlohmann::json& component : *found) visit(component);
    };
    auto visit = [&](const nlohmann::json& component) {
        if (!component.is_object()) return;
        const std::string type = component.value("type", "");
        for (const char* step : kTutorialSteps)
            if (type == step) ++walk.tutorialSteps[type];
        if (!SavesContainer(component) || key.empty()) return;
        // The first path keeps the key, so three containers sharing one key give two messages,
        // both naming the first. For example, "Level/Road/Box" has the key "Box_Road".
        const auto [first, added] = walk.containerKeys.try_emplace(key, path);
        if (!added) walk.clashes.push_back("the containers at " + first->second + " and " + path + " share the stored key \"<level>" + key + "\"");
    };
    eachComponent(*body, visit);
    // A placed template can have components of its own and more added where it is placed; both are
    // read. When `body` is the node itself, a second pass would report each container as clashing
    // with itself.
    if (body != &node) eachComponent(node, visit);
    for (const nlohmann::json* holder : {body, &node}) {
        const auto children = holder->find("children");
        if (children == holder->end() || !children->is_array()) continue;
        for (const nlohmann::json& child : *children) {
            std::string name = child.value("name", "");
            // An unnamed child goes by the name of its template's root. Two unnamed placements of
            // a "Crate" template under "Road" both get "Crate_Road", so their saved containers
            // clash.
            if (name.empty() && child.contains("template") && child["template"].is_string())
                if (bt::AssetDatabase* assets = bt::AssetDatabase::Current())
                    if (auto inner = assets->LoadTemplate(child["template"].get<std::string>(), false))
                        name = inner->root.value("name", "");
            Walk(child, key.empty() ? name : name + "_" + key, path + "/" + name, depth + 1, walk);
        }
        // Without a nested template both holders are the same node, and its children would be
        // walked twice.
        if (body == &node) break;
    }
}

}  // namespace

void CheckLevels(const std::vector<bt::TemplateRef>& levels, std::vector<bt::FieldProblem>& problems) {
    for (size_t index = 0; index < levels.size(); ++index) {
        const bt::TemplateRef& level = levels[index];
        if (!level.asset) continue;
        LevelWalk walk;
        Walk(level.asset->root, "", level.asset->root.value("name", level.path), 0, walk);
        const std::string where = "levels[" + std::to_string(index) + "] (\"" + level.path + "\"): ";
        for (const std::string& clash : walk.clashes) problems.push_back({"levels", where + clash});
        // The tutorial is taught in the first level alone, so later levels are checked for key
        // clashes only.
        if (index != 0) continue;
        for (const char* step : kTutorialSteps) {
            // A step never met is created here with count 0, so missing steps are reported as well
            // as repeated ones.
            const int count = walk.tutorialSteps[step];
            if (count != 1)
                problems.push_back({"levels", where + "the first level holds " + std::to_string(count) + " " + step +
                                                  " where the tutorial needs exactly one"});
        }
    }
}
