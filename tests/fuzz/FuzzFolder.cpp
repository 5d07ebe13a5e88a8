/*
 * Creates the fuzz targets' folder on the first call and aborts if that fails, so callers get a
 * path that was made.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/FuzzInput.h"

const std::string& FuzzFolder() {
    static const std::string folder = [] {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/blacktop-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}
