/*
 * Strips the markup from a log line and passes it to a small JavaScript function that picks the
 * console call.
 */
#include "platform/backend/web/browser/BrowserConsole.h"

#include <emscripten/emscripten.h>

#include <string>

namespace bt::web {

namespace {

// The numbers tested here must match LogLevel's values; any level other than 1 or 2 goes to info.
EM_JS(void, bt_console, (int level, const char* text, int length), {
    var line = UTF8ToString(text, length);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
});

}  // namespace

void BrowserConsoleSink::Write(LogLevel level, std::string_view text) {
    const std::string plain = StripMarkup(text);
    bt_console(static_cast<int>(level), plain.data(), static_cast<int>(plain.size()));
}

}  // namespace bt::web
