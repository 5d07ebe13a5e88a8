#pragma once
// Puts the joystick in the type registry; safe to call again.
void RegisterJoystickTypes();
