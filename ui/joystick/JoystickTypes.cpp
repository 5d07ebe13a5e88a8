#include "ui/joystick/JoystickTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "ui/joystick/JoyStickPanel.h"

void RegisterJoystickTypes() {
    // Everything it needs it finds below its own object.
    bt::TypeRegistry::Global().Add<JoyStickPanel>();
}
