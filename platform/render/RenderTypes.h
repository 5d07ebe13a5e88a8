#pragma once
// The render components and their fields, for templates.
void RegisterRenderTypes();
