/*
 * Holds the game's data folder in one world-scoped string that Get reads and Set replaces whole.
 */
#include "platform/files/DataPath.h"

#include <utility>

#include "platform/core/Statics.h"

namespace bt {
namespace {

WorldScoped<std::string> gameDataPath;

}  // namespace

const std::string& DataPath::Get() { return gameDataPath.Get(); }

void DataPath::Set(std::string path) { gameDataPath.Get() = std::move(path); }

}  // namespace bt
