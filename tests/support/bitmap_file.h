#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Writes a 24-bit bitmap file whose pixel (x, y), counted from the top-left
// corner, is colourAt(x, y); false when the file cannot be written.
bool WriteBitmapFile(const std::string& path, int width, int height,
                     const std::function<COLORREF(int, int)>& colourAt);
