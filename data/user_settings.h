#pragma once
#include <cstdint>

namespace Velmo {

// The player's own settings, kept from one start to the next: whole numbers
// under HKEY_CURRENT_USER, in the key below, one value each. Reading never
// fails: a value that is missing, of another type or size, or outside the
// bounds the caller gives reads as the caller's fallback. Writing is a
// courtesy: a key that cannot be written loses the setting and nothing else.
inline constexpr const wchar_t* userSettingsKey = L"Software\\Velmo Games\\Velmoland";

// The key, under HKEY_CURRENT_USER, the two functions below read and write
// (userSettingsKey by default). Tests point it at a throw-away key.
extern const wchar_t* userSettingsKeyPath;

std::uint32_t ReadUserSetting(const wchar_t* name, std::uint32_t fallback, std::uint32_t lowest = 0,
                              std::uint32_t highest = UINT32_MAX);
bool WriteUserSetting(const wchar_t* name, std::uint32_t value);

}  // namespace Velmo
