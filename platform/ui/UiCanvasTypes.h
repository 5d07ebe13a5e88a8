#pragma once
// The screen canvas components and the text animation player, registered with their loadable fields.
void RegisterUiCanvasTypes();
