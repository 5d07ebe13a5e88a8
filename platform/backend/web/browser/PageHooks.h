#pragma once
// Questions the page's own script (and the browser test) may ask the game, by name, each answered as
// JSON text: in the page, `Module.blacktopState()` asks "state" (the runner's state report) and
// `Module.blacktopControl(path)` asks "control" (the screen centre of a control).
#include <functional>
#include <string>

namespace bt::web {

using PageQuery = std::function<std::string(const std::string& argument)>;

// Replaces what was exposed under the name before.
void ExposeToPage(const std::string& name, PageQuery answer);

}  // namespace bt::web
