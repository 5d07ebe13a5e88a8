#pragma once
// The engine's own components, registered once before any template is read.
void RegisterPlatformTypes();
