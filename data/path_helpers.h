#pragma once
#include <string>

namespace Velmo {

// The folder part of a path, with its trailing separator ("/" read as "\\").
std::string DirectoryOf(const std::string& path);
// The part of a path after its folder.
std::string FileNameOf(const std::string& path);

}  // namespace Velmo
