#pragma once
// Log lines to the browser's console, each level to its own call (info, warn, error), markup dropped.
#include <string_view>

#include "platform/log/Log.h"

namespace bt::web {

class BrowserConsoleSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

}  // namespace bt::web
