#pragma once
// A settings key of the test's own: while one lives, the game's settings are
// read from and written to a fresh key beside the real one, which is deleted
// with everything in it when the test ends. The process id in its name keeps
// tests that run at once apart.
#include <windows.h>

#include <string>

#include "data/user_settings.h"

namespace VelmoTest {

class ScratchUserSettings {
public:
    ScratchUserSettings()
        : path(std::wstring(Velmo::userSettingsKey) + L" test " +
               std::to_wstring(GetCurrentProcessId())),
          previous(Velmo::userSettingsKeyPath) {
        RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
        Velmo::userSettingsKeyPath = path.c_str();
    }
    ~ScratchUserSettings() {
        Velmo::userSettingsKeyPath = previous;
        RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    }
    ScratchUserSettings(const ScratchUserSettings&) = delete;
    ScratchUserSettings& operator=(const ScratchUserSettings&) = delete;

    // Stores a raw value of any type, as another program or a damaged
    // registry might have left it.
    void PutRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
            RegCloseKey(key);
        }
    }
    bool KeyExists() const {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    const std::wstring path;

private:
    const wchar_t* previous;
};

}  // namespace VelmoTest
