/*
 * Keeps a small piece of the window in a memory bitmap. Restore puts back what the last Save took;
 * both do nothing if the constructor could not select the bitmap, which leaves previous null.
 */
#include "tools/bench/window_corner.h"

WindowCorner::WindowCorner(HDC windowContext)
    : window(windowContext),
      kept(CreateCompatibleDC(windowContext)),
      bitmap(CreateCompatibleBitmap(windowContext, width, height)) {
    if (kept && bitmap) {
        previous = SelectObject(kept, bitmap);
    }
}

WindowCorner::~WindowCorner() {
    if (previous) {
        SelectObject(kept, previous);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    if (kept) {
        DeleteDC(kept);
    }
}

void WindowCorner::Save() {
    if (previous) {
        BitBlt(kept, 0, 0, width, height, window, 0, 0, SRCCOPY);
    }
}

void WindowCorner::Restore() {
    if (previous) {
        BitBlt(window, 0, 0, width, height, kept, 0, 0, SRCCOPY);
    }
}
