/*
 * Gives the fuzz targets one temporary folder, made once and exported as GRAVIK_HOME, and writes
 * each input into it under the name given, aborting on any failure.
 */
#include "fuzzfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace fuzzfile {

const std::string& Folder() {
    static const std::string folder = [] {
        // mkdtemp replaces the six X's in place, so pattern itself becomes the new folder's path.
        std::string pattern = std::filesystem::temp_directory_path() / "gravik-fuzz.XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        setenv("GRAVIK_HOME", pattern.c_str(), 1);
        return pattern;
    }();
    return folder;
}

std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = std::filesystem::path(Folder()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    out.close();
    // Checked after close, so both a failed write and a failed flush on close abort.
    if (!out) {
        std::perror(path.c_str());
        std::abort();
    }
    return path.string();
}

} // namespace fuzzfile
