#include "kestrix/gui/drawing.h"

#include <cstring>
#include <cwchar>

#include "kestrix/gui/gui_element.h"
#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

namespace {

// Scoped GDI temporaries: each undoes its own step when the operation
// returns, whichever way it returns, and in reverse order of declaration.
template <typename Handle, BOOL(WINAPI* Free)(Handle)>
class Scoped {
public:
    explicit Scoped(Handle made) : handle(made) {}
    ~Scoped() {
        if (handle != nullptr) Free(handle);
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Handle handle;
};

using ScopedContext = Scoped<HDC, DeleteDC>;
using ScopedObject = Scoped<HGDIOBJ, DeleteObject>;

class ScopedSelection {
public:
    ScopedSelection(HDC context, HGDIOBJ object)
        : dc(context),
          previous(context != nullptr && object != nullptr ? SelectObject(context, object) : nullptr) {}
    ~ScopedSelection() {
        if (previous != nullptr) SelectObject(dc, previous);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    bool Selected() const { return previous != nullptr; }

private:
    HDC dc;
    HGDIOBJ previous;
};

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

Drawing::Drawing(GUIElement* ownerElement) : owner(ownerElement) {
    std::memset(&paint, 0, sizeof(paint));
}

Drawing::~Drawing() {
    Release();
}

void Drawing::ReportError() {
    lastError = GetLastError();
}

HDC Drawing::CreateMemoryDC() {
    if (dc == nullptr) return nullptr;
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr) ReportError();
    RECT area{};
    HWND window = WindowFromDC(dc);
    if (window == nullptr || !GetClientRect(window, &area)) area = paint.rcPaint;
    HBITMAP surface = CreateCompatibleBitmap(dc, area.right - area.left, area.bottom - area.top);
    if (surface == nullptr) ReportError();
    if (memory != nullptr && surface != nullptr) SelectObject(memory, surface);
    return memory;
}

HBITMAP Drawing::CopyRegion(int x, int y, int width, int height) {
    if (dc == nullptr) return nullptr;
    ScopedContext memory(CreateCompatibleDC(dc));
    if (memory.handle == nullptr) {
        ReportError();
        return nullptr;
    }
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    if (copy == nullptr) {
        ReportError();
        return nullptr;
    }
    ScopedSelection selected(memory.handle, copy);
    if (!BitBlt(memory.handle, 0, 0, width, height, dc, x, y, SRCCOPY)) ReportError();
    return copy;
}

namespace {

// A context holding one bitmap to copy from. Nothing is copied from a
// context that does not hold the bitmap.
class BitmapSource {
public:
    BitmapSource(Drawing& drawing, HBITMAP bitmap)
        : context(CreateCompatibleDC(drawing.dc)), selected(context.handle, bitmap) {
        if (context.handle == nullptr) drawing.ReportError();
        if (!selected.Selected()) drawing.ReportError();
    }
    bool Ready() const { return selected.Selected(); }

    ScopedContext context;

private:
    ScopedSelection selected;
};

// The two contexts of a transparent copy: the picture, and a monochrome mask
// made from the whole picture, white where the picture is black.
class TransparentSource {
public:
    TransparentSource(Drawing& drawing, HBITMAP bitmap)
        : size(BitmapSize(bitmap)),
          colour(CreateCompatibleDC(drawing.dc)),
          mask(CreateCompatibleDC(drawing.dc)),
          maskBitmap(CreateBitmap(size.cx, size.cy, 1, 1, nullptr)),
          maskSelected(mask.handle, maskBitmap.handle),
          colourSelected(colour.handle, bitmap) {
        if (colour.handle == nullptr || mask.handle == nullptr) drawing.ReportError();
        if (maskBitmap.handle == nullptr || !maskSelected.Selected() || !colourSelected.Selected()) {
            drawing.ReportError();
            return;
        }
        SetBkColor(colour.handle, RGB(0, 0, 0));
        if (!BitBlt(mask.handle, 0, 0, size.cx, size.cy, colour.handle, 0, 0, SRCCOPY)) {
            drawing.ReportError();
            return;
        }
        ready = true;
    }

    const SIZE size;
    ScopedContext colour;
    ScopedContext mask;
    ScopedObject maskBitmap;
    ScopedSelection maskSelected;
    ScopedSelection colourSelected;
    bool ready = false;
};

// A monochrome source lands as text colour (0) and background colour (1) of
// the target: black and white keep the AND step a pure cut-out.
class MaskColours {
public:
    explicit MaskColours(HDC target)
        : dc(target),
          text(SetTextColor(target, RGB(0, 0, 0))),
          back(SetBkColor(target, RGB(255, 255, 255))) {}
    ~MaskColours() {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    MaskColours(const MaskColours&) = delete;
    MaskColours& operator=(const MaskColours&) = delete;

private:
    HDC dc;
    COLORREF text;
    COLORREF back;
};

}  // namespace

void Drawing::DrawBitmapAtOrigin(HBITMAP bitmap) {
    DrawBitmap(0, 0, 0, 0, bitmap);
}

void Drawing::DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap) {
    if (dc == nullptr) return;
    BitmapSource source(*this, bitmap);
    if (!source.Ready()) return;
    const SIZE size = BitmapSize(bitmap);
    const bool copied =
        width != 0 && height != 0
            ? StretchBlt(dc, x, y, width, height, source.context.handle, 0, 0, size.cx, size.cy,
                         SRCCOPY)
            : BitBlt(dc, x, y, size.cx, size.cy, source.context.handle, 0, 0, SRCCOPY);
    if (!copied) ReportError();
}

void Drawing::DrawBitmapPart(int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                             int sourceY) {
    if (dc == nullptr) return;
    BitmapSource source(*this, bitmap);
    if (!source.Ready()) return;
    if (!BitBlt(dc, x, y, width, height, source.context.handle, sourceX, sourceY, SRCCOPY)) {
        ReportError();
    }
}

void Drawing::DrawBitmapPartTransparent(int x, int y, int width, int height, HBITMAP bitmap,
                                        int sourceY) {
    if (dc == nullptr) return;
    TransparentSource source(*this, bitmap);
    if (!source.ready) return;
    MaskColours colours(dc);
    if (!BitBlt(dc, x, y, width, height, source.mask.handle, 0, sourceY, SRCAND)) ReportError();
    if (!BitBlt(dc, x, y, width, height, source.colour.handle, 0, sourceY, SRCPAINT)) ReportError();
}

void Drawing::DrawBitmapTransparent(int x, int y, int width, int height, HBITMAP bitmap) {
    if (dc == nullptr) return;
    TransparentSource source(*this, bitmap);
    if (!source.ready) return;
    MaskColours colours(dc);
    const SIZE size = source.size;
    const bool stretched = width != 0 && height != 0;
    const HDC layers[2] = {source.mask.handle, source.colour.handle};
    const DWORD operations[2] = {SRCAND, SRCPAINT};
    for (int step = 0; step < 2; ++step) {
        const bool copied =
            stretched ? StretchBlt(dc, x, y, width, height, layers[step], 0, 0, size.cx, size.cy,
                                   operations[step])
                      : BitBlt(dc, x, y, size.cx, size.cy, layers[step], 0, 0, operations[step]);
        if (!copied) ReportError();
    }
}

// An owned memory context goes with the bitmap it holds; a paint context is
// handed back to the window.
void Drawing::Release() {
    if (ownsDC) {
        HGDIOBJ surface = GetCurrentObject(dc, OBJ_BITMAP);
        if (dc != nullptr && !DeleteDC(dc)) ReportError();
        if (surface != nullptr) DeleteObject(surface);
        ownsDC = false;
    } else if (dc != nullptr) {
        EndPaint(owner != nullptr ? owner->hwnd : nullptr, &paint);
    }
    dc = nullptr;
}

void Drawing::DrawString(int x, int y, int width, int height, const std::wstring& text,
                         COLORREF colour, FontSpec* font, int alignment) {
    if (dc == nullptr) return;
    SetBkMode(dc, TRANSPARENT);
    wchar_t buffer[1024];
    const size_t length = text.size() < 1023 ? text.size() : 1023;
    text.copy(buffer, length);
    buffer[length] = L'\0';
    const int drawnLength = static_cast<int>(wcslen(buffer));

    UINT format = DT_LEFT;
    if (alignment == AlignRight) {
        format = DT_RIGHT;
    } else if (alignment == AlignCenter) {
        format = DT_CENTER;
    }
    RECT area{x, y, x + width, y + height};

    ScopedSelection fontSelected(dc, font != nullptr ? font->Handle() : nullptr);
    const COLORREF previousColour = SetTextColor(dc, colour);
    const bool drawn = width != 0 && height != 0
                           ? DrawTextW(dc, buffer, drawnLength, &area, format) != 0
                           : TextOutW(dc, x, y, buffer, drawnLength) != FALSE;
    if (!drawn && drawnLength > 0) ReportError();
    SetTextColor(dc, previousColour);
}

void Drawing::DrawString(int x, int y, int width, int height, const std::string& text,
                         COLORREF colour, FontSpec* font, int alignment) {
    DrawString(x, y, width, height, Widen(text), colour, font, alignment);
}

int Drawing::TextHeight(FontSpec* font) {
    if (dc == nullptr || font == nullptr) return -1;
    ScopedSelection fontSelected(dc, font->Handle());
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) {
        ReportError();
        return -1;
    }
    return metrics.tmHeight;
}

void Drawing::DrawRectangle(int left, int top, int width, int height, COLORREF colour) {
    if (dc == nullptr) return;
    ScopedObject pen(CreatePen(PS_SOLID, 1, colour));
    if (pen.handle == nullptr) ReportError();
    ScopedSelection penSelected(dc, pen.handle);
    ScopedSelection brushSelected(dc, GetStockObject(HOLLOW_BRUSH));
    if (!Rectangle(dc, left, top, left + width, top + height)) ReportError();
}

void Drawing::FillRectangle(int penWidth, COLORREF penColour, int left, int top, int width,
                            int height, COLORREF fillColour) {
    if (dc == nullptr) return;
    ScopedObject pen(penWidth > 0 ? CreatePen(PS_SOLID, penWidth, penColour)
                                  : CreatePen(PS_NULL, 1, penColour));
    ScopedObject brush(CreateSolidBrush(fillColour));
    if (pen.handle == nullptr || brush.handle == nullptr) ReportError();
    ScopedSelection penSelected(dc, pen.handle);
    ScopedSelection brushSelected(dc, brush.handle);
    if (!Rectangle(dc, left, top, left + width, top + height)) ReportError();
}

HBITMAP LoadPicture(const std::string& path) {
    const UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0, flags));
}

}  // namespace Kestrix
