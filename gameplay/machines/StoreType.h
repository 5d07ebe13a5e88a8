#pragma once
// Which way a store pad moves pieces: None is an inactive pad (a machine's own tray), Set unloads
// the worker into the tray, Get loads the tray onto the worker.
enum class StoreType : int { None = 0, Set = 1, Get = 2 };
