#pragma once
#include <windows.h>
#include <string>

namespace Velmo {

// Looks for the logo one level above the working directory, then inside it;
// gives the place found.
bool FindPictureFolder(std::string& logoPath);
// The whole run of the program: the picture folder check, the game window
// and its message loop. Returns the exit code.
int RunVelmoland(HINSTANCE instance);

}  // namespace Velmo
