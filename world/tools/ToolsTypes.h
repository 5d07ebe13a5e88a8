#pragma once
// Registers the developer tools and the test components with the type registry; safe to call again.
void RegisterToolsTypes();
