#pragma once
// Puts the tutorial's manager, arrow and step components in the type registry; safe to call again.
void RegisterTutorialTypes();
