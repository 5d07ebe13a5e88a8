#pragma once
// The boot seam to the user interface: the UI layer sits above the framework, so GameManager reaches
// it only through whatever provider the start-up plugs in here.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/RectLayout.h"

namespace ZOLVEK::Manager {

class IUserInterface {
public:
    virtual ~IUserInterface() = default;
    // Builds every panel; GameManager calls it once while it boots.
    virtual void Initialize() = 0;
    // The screen-canvas rectangles that small-ratio screens shrink and move down.
    virtual std::vector<bt::Handle<bt::RectLayout>> MatchableColleation() = 0;
    // Runs action once the panels are built: at once if they are, else at the end of Initialize.
    // How code below the UI layer (an upgrade's button) waits for the panels.
    virtual void RegistAfterUIIInitAction(std::function<void()> action) = 0;
};

// Wiring, not state: the provider outlives world resets, like type registrations do. Whoever plugs
// in a short-lived one (a test's fake) unplugs it with nullptr.
void SetUserInterface(std::function<IUserInterface*()> provider);
// nullptr while nothing is plugged in.
IUserInterface* UserInterface();

}  // namespace ZOLVEK::Manager
