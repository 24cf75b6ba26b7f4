#pragma once
#include <string>

namespace Kestrix {

// The task-modal error box. Tests swap the hook so that nothing ever waits
// for a person; the default shows the real box.
typedef int (*ErrorBoxHook)(const char* text, const char* caption);
int ShowRealErrorBox(const char* text, const char* caption);
extern ErrorBoxHook errorBoxHook;

void ShowError(const std::string& text, const std::string& caption);

}  // namespace Kestrix
