#pragma once
#include <windows.h>

// The top-left corner of a window, where the game keeps its marker, saved
// before a redraw of the bench paints the whole window and put back after
// it: the game's next frame then finds the screen still showing its buffer
// and copies only what it changed, as it would in play.
class WindowCorner {
public:
    explicit WindowCorner(HDC windowContext);
    ~WindowCorner();
    WindowCorner(const WindowCorner&) = delete;
    WindowCorner& operator=(const WindowCorner&) = delete;

    void Save();
    void Restore();

private:
    static const int width = 8;
    static const int height = 2;
    HDC window;
    HDC kept = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};
