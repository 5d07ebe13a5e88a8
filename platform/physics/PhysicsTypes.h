#pragma once
// The physics components and their fields, for templates.
void RegisterPhysicsTypes();
