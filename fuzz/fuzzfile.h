#pragma once
// Inputs of the fuzz targets whose code under test reads a file by name: each input is written
// to a file in a private folder below $TMPDIR (scripts/fuzz points it at a memory file system),
// rewritten for every run.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzfile {

// The private folder, created on first use; it is also exported as GRAVIK_HOME, so the
// programs' per-user files (settings, histories, parameter sets) land in it.
const std::string& Folder();
// Writes data[0..size-1] to Folder() + "/" + name (creating the folders on the way) and returns
// the full path. Aborts when the file cannot be written: a broken harness must not pass.
std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size);

} // namespace fuzzfile
