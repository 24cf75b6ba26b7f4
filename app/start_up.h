#pragma once
#include <windows.h>
#include <string>

namespace Velmo {

// The running program's full path, kept in UTF-16 so that a folder named
// outside the ANSI code page still works; empty when it cannot be read.
std::wstring ProgramPath();
// Looks for the logo one level above the working directory, then inside it;
// when neither holds it, makes the folder of PROGRAMPATH the working folder
// and looks in the same two places from there. Gives the place found.
bool FindPictureFolder(std::string& logoPath, const std::wstring& programPath = ProgramPath());
// The whole run of the program: the picture folder check, the game window
// and its message loop. Returns the exit code.
int RunVelmoland(HINSTANCE instance);

}  // namespace Velmo
