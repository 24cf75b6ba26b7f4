#pragma once
#include <string>

namespace Velmo {

// The folder part of a path, with its trailing separator ("/" read as "\\").
std::string DirectoryOf(const std::string& path);
std::wstring DirectoryOf(const std::wstring& path);
// The part of a path after its folder.
std::string FileNameOf(const std::string& path);
// Whether a file or folder is at the path; nothing is opened.
bool PathExists(const std::string& path);
bool PathExists(const std::wstring& path);

}  // namespace Velmo
