/*
 * Puts a finished byte buffer on disk, replacing whatever the file held before.
 */
#include "bytes.h"

#include <filesystem>
#include <fstream>

namespace AssetGen {

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::error_code error;
    const std::filesystem::path target(path);
    // A folder that can't be created isn't reported here; opening the file then fails and returns
    // false.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace AssetGen
