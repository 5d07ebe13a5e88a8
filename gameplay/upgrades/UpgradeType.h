#pragma once
// What a capacity grows with. The names of the upgrades are also the names of their classes.
enum class UpgradeType : int {
    None = 0,  // unlimited capacity
    ShovelCapacity = 1,
    AsphaltCapacity = 2,
};
