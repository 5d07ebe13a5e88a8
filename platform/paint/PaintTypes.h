#pragma once
// The paint components and their fields, for templates.
void RegisterPaintTypes();
