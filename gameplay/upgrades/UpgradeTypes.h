#pragma once
// Registers UpgradeType and the upgrade classes with the type registry; safe to call again.
void RegisterUpgradeTypes();
