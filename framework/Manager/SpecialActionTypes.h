#pragma once
// Registers the debug actions' enum, key table row and components; RegisterManagerTypes calls it.
void RegisterSpecialActionTypes();
