/*
 * Turns JSON asset files into live object trees, and copies or checks such trees. LoadTemplate
 * reads and caches a file; a TemplateBuilder then walks its nodes, creating objects and components
 * with world hooks suspended, and sets references aside until the whole tree exists. Next it
 * resolves them, destroys objects whose data was bad, checks required fields, and lets the
 * creation hooks run. Problems pass through Report, which logs each distinct one once and keeps it
 * for CheckAll. Copy also takes two passes, objects first and field values after, so that
 * references inside the tree can point at the copies.
 */
#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/parse/JsonText.h"
#include "platform/parse/ReadLimits.h"

namespace bt {

namespace {

// Stops a template that includes itself: a node at depth 14 may still name a template, one at
// depth 15 may not, as 15 + 1 reaches 16.
constexpr int kMaxNesting = 16;

// "scene" is left out because only the root node of a file may carry it; BuildNode tests for it
// separately.
const std::set<std::string, std::less<>> kNodeKeys = {
    "name", "tag", "layer", "active", "survivesLevelChange", "transform",
    "components", "children", "template", "overrides",
};

bool ReadVector(const nlohmann::json& v, Vector3& out) {
    float f[3];
    if (!ReadFloats(v, f, 3, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// Builds one template instance; collects references and resolves them once the tree exists.
class TemplateBuilder final : public FieldReader {
public:
    TemplateBuilder(AssetDatabase& database, World& world) : database(database), world(world) {}

    // Creation hooks run only after BuildTree is done, so they find references assigned and failed
    // objects gone. Null means the root itself failed; a failed child is just missing from the
    // tree.
    GameObject* Build(const Template& source, Transform* parent) {
        world.SuspendHooks();
        GameObject* alive = BuildTree(source, parent);
        world.ResumeHooks();
        if (alive) world.RunCreationHooks(*alive);
        return alive;
    }

    // References that start at the roots ("/Worker") look among the tree's children: a scene's
    // roots are still children of its folder while its references resolve.
    void ResolveRootsInTree() { rootsInTree = true; }

    // The scene's own root is only a folder: its children become roots before any hook runs.
    bool BuildScene(const Template& source) {
        world.SuspendHooks();
        ResolveRootsInTree();
        GameObject* folder = BuildTree(source, nullptr);
        // Kept as ids, since a creation hook of one root may destroy another before its turn
        // comes.
        std::vector<ObjectId> roots;
        if (folder) {
            // Taking child 0 each time keeps the order and works while the list shrinks; stepping
            // an index would skip every second child.
            while (folder->GetTransform().ChildCount() > 0) {
                Transform& child = folder->GetTransform().Child(0);
                roots.push_back(child.Owner().Id());
                child.SetParent(nullptr, false);
            }
            world.DestroyImmediate(*folder);
        }
        world.ResumeHooks();
        for (ObjectId id : roots)
            if (auto* root = static_cast<GameObject*>(world.Resolve(id))) world.RunCreationHooks(*root);
        // True even if some roots were dropped for bad data; false only when the folder node
        // itself failed.
        return folder != nullptr;
    }

    // Labels the message with the current file, object and field, and marks the node being read;
    // BuildNode looks at the mark once the node's components and overrides are done.
    void Fail(std::string message) override {
        database.Report({file, objectPath, field, std::move(message)});
        nodeFailed = true;
    }

    // Field readers call this instead of resolving at once, because the target may be a node that
    // is not built yet. The steps are copied, as the stack changes while reading goes on.
    void Reference(std::string path, std::string wanted) override {
        references.push_back({holder, reading, steps, std::move(path), std::move(wanted), file, objectPath, field});
    }
    void Enter(FieldStep step) override { steps.push_back(step); }
    void Leave() override { steps.pop_back(); }

    std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath) override {
        return database.LoadTemplate(assetPath, false);
    }

private:
    // The order matters: references resolve while failed objects still exist, so pointing at one
    // is not also reported as dangling; required fields are checked after those objects are gone.
    GameObject* BuildTree(const Template& source, Transform* parent) {
        GameObject* root = BuildNode(source.root, parent, source, "", 0);
        treeRoot = root;
        // The root may be among the failed objects destroyed below, so it is looked up again by id
        // instead of returning the pointer.
        const ObjectId rootId = root ? root->Id() : ObjectId{};
        ResolveReferences();
        // An id can be listed twice, or its object may have gone with a failed parent; what no
        // longer resolves is passed over.
        for (ObjectId id : failed)
            if (auto* object = static_cast<GameObject*>(world.Resolve(id))) world.DestroyImmediate(*object);
        CheckRequiredFields();
        return static_cast<GameObject*>(world.Resolve(rootId));
    }

    struct RequiredCheck {
        ObjectId component;
        std::string file, objectPath;
        const TypeInfo* info;
    };

    static bool HasRequiredFields(const TypeInfo& info) {
        std::vector<const FieldDescriptor*> fields;
        info.AllFields(fields);
        for (const FieldDescriptor* descriptor : fields)
            if (descriptor->FindMarker(RequiredMarkerName)) return true;
        return false;
    }

    // Null, an empty list and a list with a null entry count as empty: [] and ["/A", null] do,
    // while 0, false and "" do not.
    static bool LeftEmpty(const nlohmann::json& value) {
        if (value.is_null()) return true;
        if (!value.is_array()) return false;
        if (value.empty()) return true;
        for (const auto& entry : value)
            if (entry.is_null()) return true;
        return false;
    }

    // After references resolve and overrides apply, so a field an enclosing template fills counts.
    void CheckRequiredFields() {
        for (const RequiredCheck& check : required) {
            auto* component = static_cast<Component*>(world.Resolve(check.component));
            // Gone with a failed object, which has been reported already.
            if (!component) continue;
            check.info->VisitFields(component, [&](const FieldDescriptor& descriptor, void* owner) {
                // Judges the field's present value, written back to JSON, and not the template's
                // text. A problem here is only reported; the object stays.
                if (!descriptor.FindMarker(RequiredMarkerName) || !LeftEmpty(descriptor.write(owner))) return;
                database.Report({check.file, check.objectPath, check.info->shortName + "." + descriptor.name,
                                 "is required but left empty"});
            });
        }
    }

    // Kept by where it is written, not by address: the field may be read again (an override of a
    // nested template) and its storage freed before the tree is complete.
    struct PendingReference {
        // For an override this is the object that carries "overrides", while the component may sit
        // deeper in the nested template; the enclosing file's paths thus start from its own node.
        ObjectId holder;  // the path starts here
        Handle<Component> component;
        std::vector<FieldStep> steps;  // from the component's field down to the reference
        std::string path;
        std::string wanted;
        std::string file, objectPath, field;
    };

    // These labels are shared by the whole build, so they must be set again after another node or
    // file was built, or messages would name the wrong place.
    void Context(const Template& source, const std::string& path, std::string fieldName = {}) {
        file = source.file;
        objectPath = path;
        field = std::move(fieldName);
    }

    // Builds a node, then its children. Null comes back only when no object could be made; an
    // object with bad data is returned and listed as failed, so the rest of the file is still
    // built and checked in the same run. depth counts nested templates and stays the same for
    // children, while objectLevel counts object levels across them.
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const Template& source,
                          const std::string& parentPath, int depth) {
        std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : std::string();
        // Only messages name the path, and they quote a long name by its start.
        std::string path = parentPath.empty() ? Excerpt(name) : parentPath + "/" + Excerpt(name);
        Context(source, path);
        if (!node.is_object()) {
            Fail("an object must be a JSON object, got " + JsonExcerpt(node));
            return nullptr;
        }
        for (const auto& [key, value] : node.items()) {
            // Compared by address: the key is accepted on the file's root node and unknown on
            // nodes below it.
            if (key == "scene" && &node == &source.root) {
                if (!value.is_boolean()) Fail("\"scene\" must be true or false, got " + JsonExcerpt(value));
            } else if (!kNodeKeys.count(key)) {
                Fail("unknown key \"" + Excerpt(key) + "\"");
            }
        }

        GameObject* object = nullptr;
        if (node.contains("template")) {
            // The nested template's root becomes this node's object, and the fields, components
            // and children written here are laid over it.
            object = BuildNested(node["template"], parent, parentPath, name, depth);
            if (!object) return nullptr;
            // The nested build left its own file and path in the labels.
            Context(source, path);
        } else {
            if (name.empty()) Fail("an object needs a \"name\"");
            // A nameless object is still made, so the rest of its node can be checked.
            object = &world.CreateObject(name.empty() ? "(unnamed)" : name);
            if (parent) object->GetTransform().SetParent(parent, false);
        }
        // A root that takes its name from a template has no path yet; the built object's name
        // stands in for it in messages.
        if (depth == 0 && path.empty()) path = object->Name();
        // Nested builds use the same flag and holder, so both are set only now; from here to the
        // test below they describe this node alone.
        nodeFailed = false;
        holder = object->Id();

        ApplyObjectFields(node, *object);
        if (node.contains("components")) BuildComponents(node["components"], *object, source, path);
        if (node.contains("overrides")) ApplyOverrides(node["overrides"], *object, source, path);
        Context(source, path);
        // Tested before the children are built, because each child resets the flag.
        if (nodeFailed) failed.push_back(object->Id());

        if (node.contains("children")) {
            const auto& children = node["children"];
            if (!children.is_array()) {
                Fail("\"children\" must be a list");
                // The flag has already been tested, so the object is listed directly.
                failed.push_back(object->Id());
            } else if (!children.empty() && objectLevel + 1 >= kMaxObjectDepth) {
                // Every walk of the tree recurses, so a deeper one is refused as it is built.
                Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
                failed.push_back(object->Id());
            } else {
                ++objectLevel;
                // A child that returns null is simply left out; its parent stays.
                for (const auto& child : children) BuildNode(child, &object->GetTransform(), source, path, depth);
                --objectLevel;
            }
        }
        return object;
    }

    // Builds the template under the caller's parent, then renames its root if the node gives a
    // name; without one the template's own name stays. Null drops the whole node.
    GameObject* BuildNested(const nlohmann::json& ref, Transform* parent, const std::string& parentPath, const std::string& name, int depth) {
        if (!ref.is_string()) {
            Fail("\"template\" must be an asset path, got " + JsonExcerpt(ref));
            return nullptr;
        }
        if (depth + 1 >= kMaxNesting) {
            Fail("templates nest deeper than " + std::to_string(kMaxNesting) + " levels (a template that includes itself?)");
            return nullptr;
        }
        // False because the message below already tells of a missing file and names the object
        // that asked for it.
        auto nested = database.LoadTemplate(ref.get<std::string>(), false);
        if (!nested) {
            Fail("missing asset \"" + Excerpt(ref.get<std::string>()) + "\"");
            return nullptr;
        }
        GameObject* object = BuildNode(nested->root, parent, *nested, parentPath, depth + 1);
        if (object && !name.empty()) object->SetName(name);
        return object;
    }

    // Keys that are absent leave the object as it is, which for a nested template means keeping
    // what that template set.
    void ApplyObjectFields(const nlohmann::json& node, GameObject& object) {
        auto with = [&](const char* key, auto apply) {
            if (!node.contains(key)) return;
            // The key is the field label only while its value is applied, so later messages do not
            // carry it.
            field = key;
            if (!apply(node[key])) Fail("wrong value " + JsonExcerpt(node[key]));
            field.clear();
        };
        // The setter runs only if the type test passes, and the comma expression then makes the
        // whole result true.
        with("tag", [&](const nlohmann::json& v) { return v.is_string() && (object.SetTag(v.get<std::string>()), true); });
        with("layer", [&](const nlohmann::json& v) {
            // Layers run from 0 to 31: 31 is set, 32 or a negative number is refused.
            const std::optional<int> layer = WholeInt(v);
            return layer && *layer >= 0 && *layer < 32 && (object.SetLayer(*layer), true);
        });
        with("active", [&](const nlohmann::json& v) { return v.is_boolean() && (object.SetActive(v.get<bool>()), true); });
        with("survivesLevelChange", [&](const nlohmann::json& v) {
            return v.is_boolean() && (object.SetSurvivesLevelChange(v.get<bool>()), true);
        });
        with("transform", [&](const nlohmann::json& v) { return ApplyTransform(v, object.GetTransform()); });
    }

    // Keys that read well are applied even when another is wrong; a single bad key makes the
    // result false and thereby fails the object.
    bool ApplyTransform(const nlohmann::json& v, Transform& transform) {
        if (!v.is_object()) return false;
        bool ok = true;
        Vector3 value;
        for (const auto& [key, item] : v.items()) {
            if (key == "position" && ReadVector(item, value)) {
                transform.SetLocalPosition(value);
            } else if (key == "rotation" && ReadVector(item, value)) {
                transform.SetLocalEulerAngles(value);
            } else if (const std::optional<float> s = key == "scale" ? FiniteFloat(item) : std::nullopt) {
                // A single number scales evenly: 2 becomes (2, 2, 2). Anything else is tried as
                // three numbers.
                transform.SetLocalScale({*s, *s, *s});
            } else if (key == "scale" && ReadVector(item, value)) {
                transform.SetLocalScale(value);
            } else {
                ok = false;
            }
        }
        return ok;
    }

    // A bad entry is skipped and the loop goes on, so one build reports the problems of the whole
    // list. The object fails all the same.
    void BuildComponents(const nlohmann::json& list, GameObject& object, const Template& source,
                         const std::string& path) {
        if (!list.is_array()) {
            Fail("\"components\" must be a list");
            return;
        }
        for (const auto& entry : list) {
            Context(source, path);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Fail("a component needs a \"type\", got " + JsonExcerpt(entry));
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Global().Find(typeName);
            if (!info || !info->isComponent) {
                Fail("unknown component type \"" + Excerpt(typeName) + "\"");
                continue;
            }
            // A type without a creator can still be named after # in a path, where a derived
            // component matches it.
            if (!info->createComponent) {
                Fail("component type \"" + typeName + "\" is abstract");
                continue;
            }
            Component& component = object.Attach(info->createComponent());
            // Takes file and path now, as both labels will have moved on when the check runs.
            if (HasRequiredFields(*info)) required.push_back({component.Id(), file, path, info});
            for (const auto& [key, value] : entry.items()) {
                if (key == "enabled") {
                    if (value.is_boolean()) component.SetEnabled(value.get<bool>());
                    else Context(source, path, typeName + ".enabled"), Fail("expected a boolean, got " + JsonExcerpt(value));
                } else if (key != "type" && key != "fields") {
                    Fail("unknown key \"" + Excerpt(key) + "\" in component " + typeName);
                }
            }
            // Read after attaching, because pending references remember the component by its
            // handle.
            if (entry.contains("fields")) ReadFields(entry["fields"], *info, &component, source, path);
        }
    }

    // Serves both a component's own "fields" and overrides; source and path name the place that
    // wrote the values, which for an override is the enclosing template.
    void ReadFields(const nlohmann::json& fields, const TypeInfo& info, Component* component, const Template& source,
                    const std::string& path) {
        if (!fields.is_object()) {
            Context(source, path, info.shortName);
            Fail("\"fields\" must be an object");
            return;
        }
        for (const auto& [key, value] : fields.items()) {
            Context(source, path, info.shortName + "." + Excerpt(key));
            const FieldDescriptor* descriptor = info.FindField(key);
            if (!descriptor) {
                Fail("unknown field");
                continue;
            }
            // What the field held before waits for nothing any more: its new value replaces it.
            std::erase_if(references, [&](const PendingReference& ref) {
                // If a nested template points a field at "A" and an override says "B", the waiting
                // "A" is dropped; otherwise it would still be resolved, and reported if it
                // dangles.
                return ref.component.Id() == component->Id() && ref.steps.front().field == descriptor;
            });
            // Reference() stores both this handle and the steps entered, so the two must be set
            // before the descriptor reads. The descriptor is the first step, which the erase above
            // and ResolveReferences depend on.
            reading = component;
            FieldStepScope step(*this, {descriptor});
            descriptor->read(component, value, *this);
        }
    }

    // {"Child/Path#Type": {"field": value}} applied to the nested template's components.
    void ApplyOverrides(const nlohmann::json& overrides, GameObject& object, const Template& source,
                        const std::string& path) {
        if (!overrides.is_object()) {
            Fail("\"overrides\" must be an object");
            return;
        }
        for (const auto& [target, fields] : overrides.items()) {
            Context(source, path, target);
            // Runs before this node's children are built, so a relative target can be in the
            // nested template's tree but not among the children listed here.
            Object* resolved = ResolvePath(object, target);
            // A path without #Type resolves to an object, fails this cast and is reported.
            auto* component = dynamic_cast<Component*>(resolved);
            const TypeInfo* info = component ? TypeRegistry::Global().Of(*component) : nullptr;
            if (!info) {
                Fail("override target \"" + target + "\" is not a component in this object");
                continue;
            }
            ReadFields(fields, *info, component, source, path);
        }
    }

    // Splits "Body/Arm#Animator" into the object path "Body/Arm" and the type "Animator". A
    // leading slash starts at the roots, anything else at from. Without # the object itself is the
    // result; null means that some part was not found.
    Object* ResolvePath(GameObject& from, std::string_view path) {
        size_t hash = path.find('#');
        std::string_view objectPart = path.substr(0, hash);
        GameObject* target = nullptr;
        if (!objectPart.empty() && objectPart.front() == '/') {
            // treeRoot is set once every node is built, so this search serves references;
            // overrides are applied earlier and look in the world, as does a path not found in the
            // tree.
            Transform* inScene = rootsInTree && treeRoot ? treeRoot->GetTransform().Find(objectPart.substr(1)) : nullptr;
            target = inScene ? &inScene->Owner() : world.FindByPath(objectPart.substr(1));
        } else {
            Transform* t = from.GetTransform().Find(objectPart);
            target = t ? &t->Owner() : nullptr;
        }
        if (!target || hash == std::string_view::npos) return target;
        const TypeInfo* wanted = TypeRegistry::Global().Find(path.substr(hash + 1));
        if (!wanted) return nullptr;
        // The first component that is of the type or derived from it wins, so a base type's name
        // is enough.
        for (const auto& c : target->Components())
            if (const TypeInfo* info = TypeRegistry::Global().Of(*c); info && info->IsA(*wanted)) return c.get();
        return nullptr;
    }

    void ResolveReferences() {
        for (PendingReference& ref : references) {
            auto* holderObject = static_cast<GameObject*>(world.Resolve(ref.holder));
            Component* component = ref.component.Get();
            if (!holderObject || !component) continue;
            Object* target = ResolvePath(*holderObject, ref.path);
            // The first step is the field itself, whose descriptor does the assigning; the rest
            // tell it where inside that field the reference goes.
            const FieldSteps inField = FieldSteps(ref.steps).subspan(1);
            std::string problem;
            if (!target)
                problem = "dangling reference \"" + Excerpt(ref.path) + "\"";
            else if (!ref.steps.front().field->assignReference(component, inField, *target))
                problem = "reference \"" + ref.path + "\" is not a " + ref.wanted;
            if (problem.empty()) continue;
            database.Report({ref.file, ref.objectPath, ref.field, problem});
            // Fails the object whose node wrote the path, which for an override may not be the
            // component's own object.
            failed.push_back(ref.holder);
        }
    }

    AssetDatabase& database;
    World& world;
    std::vector<PendingReference> references;
    Handle<Component> reading;     // whose fields are being read
    std::vector<FieldStep> steps;  // where in that component's field the reader is
    bool rootsInTree = false;
    GameObject* treeRoot = nullptr;
    std::vector<ObjectId> failed;
    std::vector<RequiredCheck> required;
    // The object whose node is being read; Reference() takes paths as relative to it.
    ObjectId holder;
    std::string file, objectPath, field;
    bool nodeFailed = false;
    int objectLevel = 0;  // below the root of the tree being built, nested templates included
};

// Maps originals to copies. An object outside the copied tree maps to itself, so a copied
// reference to it keeps its target.
class CopyRemap final : public ObjectRemap {
public:
    std::unordered_map<Object*, Object*> map;
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// First pass of Copy: makes objects and components with their plain settings, and fills remap and
// pairs. Field values wait until remap knows the whole tree.
GameObject& CopyTree(GameObject& original, Transform* parent, CopyRemap& remap,
                     std::vector<std::pair<Component*, Component*>>& pairs) {
    World& world = original.GetWorld();
    GameObject& copy = world.CreateObject(original.Name());
    Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    if (parent) to.SetParent(parent, false);
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetSurvivesLevelChange(original.SurvivesLevelChange());
    copy.SetActive(original.ActiveSelf());
    remap.map[&original] = &copy;
    for (const auto& c : original.Components()) {
        const Component& component = *c;
        const TypeInfo* info = TypeRegistry::Global().Of(component);
        // A component left out here gets no remap entry either, so Map answers with the original's
        // component for references to it.
        if (!info || !info->createComponent) {
            Log::Error("copy of \"" + original.Path() + "\" leaves out a component of unregistered type " +
                       std::string(typeid(component).name()));
            continue;
        }
        Component& made = copy.Attach(info->createComponent());
        made.SetEnabled(c->Enabled());
        remap.map[c.get()] = &made;
        pairs.emplace_back(c.get(), &made);
    }
    for (Transform* child : from.Children()) CopyTree(child->Owner(), &to, remap, pairs);
    return copy;
}

}  // namespace

// Leaves out empty parts: file "a.json", path "Root/Arm", no field and message "unknown key" give
// "a.json: Root/Arm: unknown key". Report uses this text to tell repeats apart.
std::string DataError::ToString() const {
    std::string text = file;
    if (!objectPath.empty()) text += ": " + objectPath;
    if (!field.empty()) text += ": " + field;
    return text + ": " + message;
}

// The member is read through this->root because the parameter of that name has been moved from;
// this relies on root being declared before pictureRoot.
AssetDatabase::AssetDatabase(std::string root, std::string pictureRoot)
    : root(std::move(root)), pictureRoot(pictureRoot.empty() ? this->root : std::move(pictureRoot)) {}

std::string AssetDatabase::FileFor(std::string_view assetPath, std::string_view extension) const {
    return root + "/" + std::string(assetPath) + std::string(extension);
}

std::string AssetDatabase::RasterFileFor(std::string_view pictureAssetPath) const {
    return pictureRoot + "/" + std::string(pictureAssetPath) + ".png";
}

void AssetDatabase::Report(DataError error) {
    std::string text = error.ToString();
    // Repeats are dropped before they reach the log or errors, so building a bad template many
    // times reports it once.
    if (!reported.insert(text).second) return;
    Log::Error(text);
    errors.push_back(std::move(error));
}

// While a path is in cache or unusable its file is not read again: the first yields the shared
// template, the second null with no further message.
std::shared_ptr<const Template> AssetDatabase::LoadTemplate(std::string_view assetPath, bool reportMissing) {
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    if (unusable.count(assetPath)) return nullptr;
    std::string file = FileFor(assetPath);
    auto fail = [&](std::string message, bool report = true) {
        unusable.emplace(assetPath);
        if (report) Report({file, "", "", std::move(message)});
        return nullptr;
    };
    // Asset paths stay inside the assets folder.
    if (assetPath.empty() || assetPath.front() == '/' || assetPath.find("..") != std::string_view::npos)
        return fail("asset path \"" + Excerpt(assetPath) + "\" leaves the assets folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("missing asset \"" + Excerpt(assetPath) + "\"", reportMissing);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto parsed = ParseJsonText(text.str(), problem);
    if (parsed.is_discarded()) return fail("malformed JSON: " + problem);
    auto loaded = std::make_shared<Template>(Template{std::string(assetPath), file, std::move(parsed)});
    cache.emplace(std::string(assetPath), loaded);
    return loaded;
}

// Uses the world that is current and returns null without one. The builder holds the state of one
// tree, so each call makes its own.
GameObject* AssetDatabase::Instantiate(const Template& source, Transform* parent) {
    World* world = World::Current();
    if (!world) return nullptr;
    TemplateBuilder builder(*this, *world);
    return builder.Build(source, parent);
}

GameObject* AssetDatabase::Instantiate(std::string_view assetPath, Transform* parent) {
    auto source = LoadTemplate(assetPath);
    return source ? Instantiate(*source, parent) : nullptr;
}

bool AssetDatabase::LoadScene(std::string_view assetPath) {
    World* world = World::Current();
    auto source = LoadTemplate(assetPath);
    // Tested after loading, so that problems in the file are reported even without a world.
    if (!source || !world) return false;
    if (!IsScene(*source)) {
        Report({source->file, "", "", "not a scene: a scene's root says \"scene\": true"});
        return false;
    }
    TemplateBuilder builder(*this, *world);
    return builder.BuildScene(*source);
}

// Hooks wait until the fields are copied, so the copy's creation hooks see the original's values;
// WalkAnimation, for one, reads its limbs there.
GameObject* AssetDatabase::Copy(GameObject& original, Transform* parent) {
    World& world = original.GetWorld();
    world.SuspendHooks();
    CopyRemap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject& copy = CopyTree(original, parent, remap, pairs);
    std::vector<const FieldDescriptor*> fields;
    for (auto [from, to] : pairs) {
        fields.clear();
        // Of() finds a type here, because CopyTree pairs only components it found registered.
        TypeRegistry::Global().Of(*from)->AllFields(fields);
        for (const FieldDescriptor* field : fields) field->copy(from, to, remap);
    }
    world.ResumeHooks();
    world.RunCreationHooks(copy);
    return &copy;
}

// A root that is not an object gives end() on both sides and so counts as no scene, as does any
// value other than the boolean true.
bool AssetDatabase::IsScene(const Template& source) {
    const auto marker = source.root.is_object() ? source.root.find("scene") : source.root.end();
    return marker != source.root.end() && marker->is_boolean() && marker->get<bool>();
}

std::vector<std::string>& AssetDatabase::DataFolders() {
    // Made on first call, so folders can be added during static initialization in whatever order
    // that runs.
    static std::vector<std::string> folders;
    return folders;
}

void AssetDatabase::AddDataFolderPath(std::string folder) {
    // The closing slash makes the prefix match whole folder names: "items/" matches "items/axe"
    // but not "itemsets/axe".
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::vector<std::string>& folders = DataFolders();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
}

bool AssetDatabase::IsDataAssetPath(std::string_view assetPath) {
    for (const std::string& folder : DataFolders())
        if (assetPath.substr(0, folder.size()) == folder) return true;
    return false;
}

// Runs the checks of each component's type and its bases, then does the same for the children.
// Problems are labelled with the component's own type, even when a base type's check found them.
void AssetDatabase::CheckComponents(GameObject& object, const std::string& file) {
    std::vector<FieldProblem> problems;
    for (const auto& component : object.Components()) {
        const TypeInfo* type = TypeRegistry::Global().Of(*component);
        // An unregistered component has a null type: no check runs, problems stays empty and type
        // is not used below.
        for (const TypeInfo* info = type; info; info = info->base)
            for (const auto& check : info->checks) check(*component, problems);
        for (FieldProblem& problem : problems)
            Report({file, object.Path(), problem.field.empty() ? type->shortName : type->shortName + "." + problem.field,
                    std::move(problem.message)});
        // The list is shared by the components of this object, so leftovers would be reported
        // again for the next one.
        problems.clear();
    }
    for (Transform* child : object.GetTransform().Children()) CheckComponents(child->Owner(), file);
}

std::vector<DataError> AssetDatabase::CheckAll() {
    // Only errors added from here on are returned; one that Report has already seen is not among
    // them.
    size_t before = errors.size();
    // With an error code, a failing step of the directory walk ends the loop instead of throwing,
    // and is reported after it.
    std::error_code ec;
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Gives the asset path: "units/worker.json" becomes "units/worker", with forward slashes
        // on every platform.
        std::string relative = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
        // Data assets are checked by the templates that name them.
        if (IsDataAssetPath(relative)) continue;
        paths.push_back(relative);
    }
    if (ec) Report({root, "", "", "cannot list the assets folder: " + ec.message()});
    // Directory order is unspecified; sorting makes the errors come in the same order each run.
    std::sort(paths.begin(), paths.end());
    World* world = World::Current();
    for (const std::string& path : paths) {
        auto source = LoadTemplate(path);
        // Without a world a file is only loaded and parsed.
        if (!source || !world) continue;
        // Build without running any hook: checking data must not start gameplay.
        world->SuspendHooks();
        // Build has its own suspend and resume inside this outer pair, which thus relies on
        // suspensions nesting in World.
        TemplateBuilder builder(*this, *world);
        // Scenes are checked as they load: references from their roots resolve among them.
        if (IsScene(*source)) builder.ResolveRootsInTree();
        if (GameObject* made = builder.Build(*source, nullptr)) {
            CheckComponents(*made, source->file);
            // Destroyed while hooks are still suspended, and before the next file is built.
            world->DestroyImmediate(*made);
        }
        world->ResumeHooks();
    }
    return {errors.begin() + static_cast<std::ptrdiff_t>(before), errors.end()};
}

}  // namespace bt
