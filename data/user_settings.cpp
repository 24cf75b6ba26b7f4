/*
 * Keeps whole numbers in the registry, one per call: the key at userSettingsKeyPath is opened, one
 * value is read or written, and the key is closed again, so a changed path counts from the next
 * call.
 */
#include "data/user_settings.h"

#include <windows.h>

namespace Velmo {

const wchar_t* userSettingsKeyPath = userSettingsKey;

std::uint32_t ReadUserSetting(const wchar_t* name, std::uint32_t fallback, std::uint32_t lowest,
                              std::uint32_t highest) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, userSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return fallback;
    }
    DWORD type = REG_NONE;
    DWORD value = 0;
    // Goes in as the room in value and comes back as the bytes stored, so a two-byte entry gives 2
    // and is refused below.
    DWORD size = sizeof(value);
    const LONG read =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A value longer than four bytes fails the read with ERROR_MORE_DATA;
    // a shorter one, or one of another type, is somebody else's.
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) {
        return fallback;
    }
    // Nothing is clamped: with bounds 1 to 10 and fallback 5, a stored 11 reads as 5, not 10.
    if (value < lowest || value > highest) {
        return fallback;
    }
    return value;
}

bool WriteUserSetting(const wchar_t* name, std::uint32_t value) {
    HKEY key = nullptr;
    // Opens the key, or creates it with any missing parents.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, userSettingsKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const DWORD stored = value;
    const LONG written = RegSetValueExW(key, name, 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace Velmo
