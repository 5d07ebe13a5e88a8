#pragma once
// A parsed template file: an object tree with components and field values, by asset path.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace bt {

struct Template {
    std::string assetPath;  // "Prefabs/Car"
    std::string file;       // the file it came from, for messages
    nlohmann::json root;
};

// A field that names another template by asset path ("Prefabs/Car").
struct TemplateRef {
    std::string path;
    std::shared_ptr<const Template> asset;
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace bt
