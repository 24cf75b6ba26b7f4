#include <windows.h>

#include "app/start_up.h"

// The command line and the show command are not used: the game always opens
// its window the same way.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return Velmo::RunVelmoland(instance);
}
