#pragma once
#include <windows.h>
#include <string>

#include "kestrix/gui/font_spec.h"

namespace Kestrix {

class GUIElement;

// Alignment codes of DrawString.
enum TextAlignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

// One device context with the bitmap, text and shape operations. Every
// operation is a no-op without a context; GDI failures are absorbed.
class Drawing {
public:
    explicit Drawing(GUIElement* ownerElement);
    virtual ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    GUIElement* owner = nullptr;
    HDC dc = nullptr;
    bool ownsDC = false;
    PAINTSTRUCT paint;

    virtual void ReportError();

    HDC CreateMemoryDC();
    HBITMAP CopyRegion(int x, int y, int width, int height);
    void DrawBitmapAtOrigin(HBITMAP bitmap);
    void DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap);
    void DrawBitmapPart(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY);
    void DrawBitmapPartTransparent(int x, int y, int width, int height, HBITMAP bitmap, int sourceY);
    void DrawBitmapTransparent(int x, int y, int width, int height, HBITMAP bitmap);
    void Release();

    void DrawString(int x, int y, int width, int height, const std::wstring& text, COLORREF colour,
                    FontSpec* font, int alignment);
    void DrawString(int x, int y, int width, int height, const std::string& text, COLORREF colour,
                    FontSpec* font, int alignment);
    int TextHeight(FontSpec* font);
    void DrawRectangle(int left, int top, int width, int height, COLORREF colour);
    void FillRectangle(int penWidth, COLORREF penColour, int left, int top, int width, int height,
                       COLORREF fillColour);

    // The last error code ReportError read, kept only for debugging.
    DWORD lastError = 0;
};

// Loads a bitmap file (LR_LOADFROMFILE | LR_CREATEDIBSECTION); null on failure.
HBITMAP LoadPicture(const std::string& path);

}  // namespace Kestrix
