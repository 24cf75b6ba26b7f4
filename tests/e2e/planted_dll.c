/* A stranger's DLL, as a downloads folder may hold one beside the game
   under the name winmm.dll or comctl32.dll: the moment it is loaded it
   leaves a marker file beside itself, named after itself ("winmm.dll.ran"),
   and it answers the calls the game makes into either as a machine without
   sound, joystick or common controls would. */
/* Lean: the real declarations of these calls must not come in. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        WCHAR path[MAX_PATH + 8];
        DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) {
            return TRUE;
        }
        lstrcpyW(path + length, L".ran");
        HANDLE marker =
            CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (marker != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(marker, "loaded\r\n", 8, &written, NULL);
            CloseHandle(marker);
        }
    }
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags) {
    (void)sound;
    (void)module;
    (void)flags;
    return FALSE;
}

__declspec(dllexport) UINT WINAPI joyGetNumDevs(void) {
    return 0;
}

__declspec(dllexport) UINT WINAPI joyGetPos(UINT id, void* info) {
    (void)id;
    (void)info;
    return 165; /* JOYERR_PARMS */
}

__declspec(dllexport) UINT WINAPI joyGetDevCapsW(UINT_PTR id, void* caps, UINT size) {
    (void)id;
    (void)caps;
    (void)size;
    return 165;
}

__declspec(dllexport) BOOL WINAPI InitCommonControlsEx(const void* controls) {
    (void)controls;
    return FALSE;
}
