#pragma once
// The animation components and their fields, for templates.
void RegisterAnimTypes();
