// Templates and data assets: one input is read as an object template (checked as --check-assets
// does, then instantiated as the game does), as a mesh file and as a material file.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/loop/Engine.h"
#include "platform/parse/JsonText.h"
#include "platform/render/Material.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Drops reported problems and references and gives null for nested templates, so loading carries
// on past bad fields and this reader pulls in no further files.
class IgnoringReader final : public bt::FieldReader {
public:
    void Fail(std::string) override {}
    void Reference(std::string, std::string) override {}
    std::shared_ptr<const bt::Template> LoadTemplate(std::string_view) override { return nullptr; }
};

// The static initialiser registers the types and makes the folders once per process, before the
// first world is built.
const std::string& AssetsFolder() {
    static const std::string folder = [] {
        RegisterPlatformTypes();
        std::filesystem::create_directories(FuzzFolder() + "/assets/Prefabs");
        return FuzzFolder() + "/assets";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = AssetsFolder();
    const std::string file = root + "/Prefabs/Fuzz.json";
    // Truncation removes the rest of a longer earlier input, and the temporary stream closes here,
    // before the databases read the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    {
        bt::World world;
        bt::Engine engine(world);
        bt::AssetDatabase database(root);
        database.CheckAll();
        // A second database over the same folder, so instantiation does not start from what
        // CheckAll left in the first.
        bt::AssetDatabase game(root);
        game.Instantiate("Prefabs/Fuzz");
    }

    std::string problem;
    const nlohmann::json parsed = bt::ParseJsonText(AsText(data, size), problem);
    // Input that is not JSON stops here, after the template path has already read it from disk.
    if (parsed.is_discarded()) return 0;
    // The mesh and material loaders both get this one parsed value, whatever its shape.
    const bt::Template asData{"Meshes/Fuzz", file, parsed};
    IgnoringReader reader;
    bt::DataAssetLoader<bt::Mesh>::Load(asData, reader);
    bt::DataAssetLoader<bt::Material>::Load(asData, reader);
    return 0;
}
