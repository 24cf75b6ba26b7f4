#include <windows.h>

#include "app/start_up.h"

namespace {

typedef BOOL(WINAPI* DllDirectoriesSetter)(DWORD directoryFlags);

// From here on a DLL loaded by name comes from the system folder alone, never
// from the program's folder, where anyone may have dropped a DLL of the same
// name. The libraries the game links delay-loaded are first loaded after
// this. Looked up by name, so a Windows 7 without the update that brought the
// call still starts the game.
void LoadDllsFromTheSystemFolderOnly() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) {
        return;
    }
    // Through a pointer to a function without parameters, the one cast the
    // compilers accept from the untyped address without a warning.
    const DllDirectoriesSetter setDefaultDllDirectories = reinterpret_cast<DllDirectoriesSetter>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories != nullptr) {
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

}  // namespace

// The command line and the show command are not used: the game always opens
// its window the same way.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    LoadDllsFromTheSystemFolderOnly();
    return Velmo::RunVelmoland(instance);
}
