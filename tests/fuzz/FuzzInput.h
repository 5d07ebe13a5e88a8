#pragma once
// What every fuzz target shares: the input as text, and a folder of its own under the temp dir for
// targets that must read files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Made once per process (TMPDIR, else /tmp); targets write only inside it.
const std::string& FuzzFolder();
