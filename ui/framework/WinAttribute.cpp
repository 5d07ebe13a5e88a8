/*
 * Fetches the classes marked as windows, sorts them by their Order and reports clashes before
 * returning the list that UIManager builds from.
 */
#include "ui/framework/WinAttribute.h"

#include <algorithm>
#include <string>

#include "framework/AttributeHelp.h"
#include "framework/Extend.h"

std::vector<const bt::TypeInfo*> WinAttribute::Windows() {
    std::vector<const bt::TypeInfo*> windows = AttributeHelp<WinAttribute>::Handle();
    auto orderOf = [](const bt::TypeInfo* type) { return AttributeHelp<WinAttribute>::Of(*type)->Order; };
    std::stable_sort(windows.begin(), windows.end(),
                     [&](const bt::TypeInfo* a, const bt::TypeInfo* b) { return orderOf(a) < orderOf(b); });
    // Sorting puts equal orders side by side, so comparing neighbours is enough: 1, 3, 3 gives one
    // report. Starting at 1 also skips empty and single-item lists.
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (orderOf(windows[i - 1]) == orderOf(windows[i]))
            Extend::Error("WinAttribute: " + windows[i - 1]->fullName + " and " + windows[i]->fullName +
                          " share the build order " + std::to_string(orderOf(windows[i])) +
                          "; give each window an order of its own");
    return windows;
}
