#pragma once
// Asset paths to files, the template cache, instantiation of templates and copies of live objects.
// A data error is logged once with file, object path and field; the object it concerns is left
// out and everything else goes on.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAssetLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace bt {

struct DataError {
    std::string file;
    std::string objectPath;  // "Toll/Cash", empty for errors of the whole file
    std::string field;       // "Toll.road", empty when not about one field
    std::string message;
    std::string ToString() const;
};

class AssetDatabase {
public:
    // `root` is the assets folder; "Prefabs/Car" is root + "/Prefabs/Car.json". Pictures are drawn
    // from PNG files rasterised from their SVG sources at build time into `pictureRoot` (the assets
    // folder itself when empty), under the same asset paths.
    explicit AssetDatabase(std::string root, std::string pictureRoot = {});

    static AssetDatabase* Current() { return current; }
    static void SetCurrent(AssetDatabase* database) { current = database; }

    const std::string& Root() const { return root; }
    std::string FileFor(std::string_view assetPath, std::string_view extension = ".json") const;
    std::string RasterFileFor(std::string_view pictureAssetPath) const;

    // Cached; nullptr (reported once) when missing or malformed. Callers that report a missing
    // file themselves, with the object and field that name it, pass reportMissing false.
    std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath, bool reportMissing = true);

    // nullptr when the template is missing or its root object had errors.
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view assetPath, Transform* parent = nullptr);
    // A scene is a template that says so at its root (`"scene": true`); its children become root
    // objects of the world. Any other template is reported and not loaded.
    bool LoadScene(std::string_view assetPath);
    static bool IsScene(const Template& source);
    // A copy of a live object tree; references inside the tree point into the copy.
    static GameObject* Copy(GameObject& original, Transform* parent = nullptr);

    // The files under `folder` ("Looks" or "Looks/") are assets of type T, read by its
    // DataAssetLoader for the fields that name them and never built as object trees. The game
    // names its own folders; the engine knows none.
    template <typename T>
    static void AddDataFolder(std::string folder) {
        static_assert(sizeof(DataAssetLoader<T>) > 0, "T needs a DataAssetLoader");
        AddDataFolderPath(std::move(folder));
    }
    static bool IsDataAssetPath(std::string_view assetPath);
    // Every template under the root, instantiated without hooks, its components' data checks run
    // (TypeInfo::checks), and thrown away again.
    std::vector<DataError> CheckAll();

    const std::vector<DataError>& Errors() const { return errors; }
    void Report(DataError error);

private:
    void CheckComponents(GameObject& object, const std::string& file);

    std::string root;
    std::string pictureRoot;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    std::set<std::string, std::less<>> unusable;
    std::vector<DataError> errors;
    std::set<std::string> reported;
    static inline AssetDatabase* current = nullptr;

    static void AddDataFolderPath(std::string folder);
    static std::vector<std::string>& DataFolders();
};

}  // namespace bt
