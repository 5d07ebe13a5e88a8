#pragma once
// The folder where the game writes files of its own (screenshots, the analytics log): the runner's
// data directory. Empty on a target that keeps no files, and again once the world is torn down.
#include <string>

namespace bt {

class DataPath {
public:
    DataPath() = delete;

    static const std::string& Get();
    static void Set(std::string path);
};

}  // namespace bt
