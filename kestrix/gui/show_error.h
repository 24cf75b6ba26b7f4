#pragma once
#include <windows.h>

#include <string>

namespace Kestrix {

// The task-modal error box. Tests swap the hook so that nothing ever waits
// for a person; the default shows the real box.
typedef int (*ErrorBoxHook)(const char* text, const char* caption);
int ShowRealErrorBox(const char* text, const char* caption);
extern ErrorBoxHook errorBoxHook;

void ShowError(const std::string& text, const std::string& caption);

// The error box of a window: it stays above its owner, which takes no input
// while it is up. Tests swap this hook too.
typedef int (*OwnedErrorBoxHook)(HWND owner, const char* text, const char* caption);
int ShowRealOwnedErrorBox(HWND owner, const char* text, const char* caption);
extern OwnedErrorBoxHook ownedErrorBoxHook;

void ShowError(HWND owner, const std::string& text, const std::string& caption);

}  // namespace Kestrix
