#pragma once
#include <windows.h>
#include <string>
#include <vector>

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
    // A memory context holding a picture of that size, compatible with this one.
    HDC CreateMemoryDC(SIZE size);
    HBITMAP CopyRegion(int x, int y, int width, int height);
    // Copies a region of this context into a kept picture, made (or made
    // again at a new size) only when it does not fit.
    void CopyRegionInto(HBITMAP& kept, int x, int y, int width, int height);
    // Copies a rectangle of another context to the same place in this one.
    void CopyArea(const Drawing& source, int x, int y, int width, int height);
    // Copies a rectangle of this context to the same place in a kept picture.
    void CopyAreaInto(HBITMAP kept, int x, int y, int width, int height);
    // Until Unclip, drawing changes nothing outside the rectangle.
    void ClipTo(int x, int y, int width, int height);
    void Unclip();
    void DrawBitmapAtOrigin(HBITMAP bitmap);
    void DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap);
    void DrawBitmapPart(int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                        int sourceY);
    void DrawBitmapPartTransparent(int x, int y, int width, int height, HBITMAP bitmap,
                                   int sourceY);
    void DrawBitmapTransparent(int x, int y, int width, int height, HBITMAP bitmap);
    void Release();

    void DrawString(int x, int y, int width, int height, const std::wstring& text, COLORREF colour,
                    FontSpec* font, int alignment);
    void DrawString(int x, int y, int width, int height, const std::string& text, COLORREF colour,
                    FontSpec* font, int alignment);
    int TextHeight(FontSpec* font);
    // The size of the bitmap drawn on; 0 x 0 without one.
    SIZE SurfaceSize() const;
    // The size of one line of text in the font (the context's own when
    // none); 0 x 0 when it cannot be read.
    SIZE TextSize(FontSpec* font, const std::string& text);
    // The cells one line of text covers when drawn at a point, with a pixel
    // more each way for the strokes of a face that reach past their cells.
    SIZE TextExtent(const std::string& text, FontSpec* font);
    void DrawRectangle(int left, int top, int width, int height, COLORREF colour);
    void FillRectangle(int penWidth, COLORREF penColour, int left, int top, int width, int height,
                       COLORREF fillColour);
    // The same with a pen and a brush the caller keeps.
    void FillRectangle(HPEN pen, HBRUSH brush, int left, int top, int width, int height);

    // The last error code ReportError read, kept only for debugging.
    DWORD lastError = 0;

private:
    // Gives the context back; false when the system refused to delete it.
    bool ReleaseContext();
    // A transparent copy into TO of a part of the picture, from row sourceY,
    // or of the whole picture when there is no part; stretched when the
    // sizes differ, and at the picture's own size when TO is empty.
    void DrawMasked(HBITMAP bitmap, RECT to, int sourceY, const SIZE* part);
};

// A picture drawn from stays selected into a memory context of its own from
// its first use until ReleasePicture: under Wine every selection is a round
// trip to the server. A device-independent picture in another format than
// the screen's is converted once and drawn from the converted copy, and a
// picture drawn transparently keeps the mask made from it.
HDC PictureContext(HBITMAP picture);
// Makes a picture ready to draw a part at a time, for idle moments: each call
// converts at most ROWS more of its rows, and once all are done makes its
// mask when asked to. True when nothing is left to do (or the picture cannot
// be kept: its drawing will report that). A picture drawn before it is ready
// is finished first.
bool PreparePicture(HBITMAP picture, int rows, bool withMask);
// Deletes a picture with its kept context, converted copy and mask.
void ReleasePicture(HBITMAP picture);
// How many GDI objects are kept for a picture beside the picture itself.
int KeptPictureObjects(HBITMAP picture);

// Saved backgrounds given back by sprites that no longer need them, kept
// with their contexts for the next sprite of the same size: a level start
// saves what its coins and fires cover, and under Wine a new picture kept
// for drawing costs a tenth of a millisecond where a copy into one already
// kept costs a few microseconds. Only pictures made by CopyRegionInto come
// here; what the pool holds it deletes when it is full and when it goes.
class PicturePool {
public:
    PicturePool() = default;
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    // A kept picture of that size, or null when none is spare.
    HBITMAP Take(int width, int height);
    // Keeps a picture for a later Take, or deletes it (ReleasePicture) when
    // the pool is full or the picture is not a plain kept copy.
    void Give(HBITMAP picture);
    // How many GDI objects the spare pictures hold, their contexts included.
    int Objects() const;

    // More than the coins and fires of any level.
    static constexpr size_t capacity = 64;

private:
    struct Spare {
        HBITMAP picture;
        SIZE size;
    };
    std::vector<Spare> spares;
};

// A 32-bit picture, top row first, whose pixels (BITS) the program reads and
// writes: 0x00RRGGBB each.
HBITMAP MakePixelPicture(int width, int height, void** bits);

// Loads a bitmap file (LR_LOADFROMFILE | LR_CREATEDIBSECTION); null on failure.
HBITMAP LoadPicture(const std::string& path);

}  // namespace Kestrix
