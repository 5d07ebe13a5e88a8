// Scripted input lines: parsing and playing them must never crash, however deep or long.
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bt::ScriptedInputSource source = bt::ScriptedInputSource::Parse(AsText(data, size), "fuzz.jsonl");
    source.SetClickResolver([](std::string_view) { return std::optional<bt::Vector2>(bt::Vector2{1, 2}); });
    bt::Input input;
    for (int frame = 1; frame <= 4; ++frame) {
        input.BeginFrame();
        source.Poll(frame == 4 ? 1 << 30 : frame, input);
    }
    return 0;
}
