// Stored settings as the browser keeps them; what reads must write and read back.
#include <cstdlib>
#include <string>

#include "platform/backend/web/SettingsCodec.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bt::MemorySettingsStore store;
    std::string problem;
    if (!bt::web::DecodeSettings(AsText(data, size), "fuzz", store, problem)) return 0;
    std::string encoded;
    bt::web::EncodeSettings(store, encoded);
    bt::MemorySettingsStore again;
    if (!bt::web::DecodeSettings(encoded, "fuzz", again, problem)) std::abort();
    return 0;
}
