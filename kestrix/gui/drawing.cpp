/*
 * Draws pictures, text and rectangles through GDI on the context a Drawing holds, and does nothing
 * when that context is null. Pictures go through one table, keptPictures, which holds each drawn
 * picture selected into a memory context of its own, with a copy in the screen's format and a mask
 * where they are needed. Drawing, PicturePool and the free functions share that table without a
 * lock, so their calls belong on one thread. A picture that has been drawn must end in
 * ReleasePicture, which clears its entry before deleting the bitmap. GDI failures mostly end in
 * ReportError, and drawing goes on.
 */
#include "kestrix/gui/drawing.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <unordered_map>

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
    // A copy would free the same handle a second time.
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Handle handle;
};

using ScopedContext = Scoped<HDC, DeleteDC>;
using ScopedObject = Scoped<HGDIOBJ, DeleteObject>;

// Selects an object for the length of a scope. Declare it after the object and the context it
// uses: it is then undone first, so the object is out of the context before it is deleted. A null
// object selects nothing and leaves the context's current one in use.
class ScopedSelection {
public:
    ScopedSelection(HDC context, HGDIOBJ object)
        : dc(context),
          previous(context != nullptr && object != nullptr ? SelectObject(context, object)
                                                           : nullptr) {}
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

}  // namespace

Drawing::Drawing(GUIElement* ownerElement) : owner(ownerElement) {
    // CreateMemoryDC and EndPaint read this structure, so it starts as an empty rectangle and not
    // as stray bytes.
    std::memset(&paint, 0, sizeof(paint));
}

// What Release does without telling anyone of a failure: a destructor
// would reach only this class's ReportError, never an override's.
Drawing::~Drawing() {
    if (!ReleaseContext()) lastError = GetLastError();
}

void Drawing::ReportError() {
    lastError = GetLastError();
}

HDC Drawing::CreateMemoryDC() {
    if (dc == nullptr) return nullptr;
    RECT area{};
    HWND window = WindowFromDC(dc);
    // A context without a window, such as a memory context, has no client area to ask for; the
    // rectangle of the current paint gives the size then.
    if (window == nullptr || !GetClientRect(window, &area)) area = paint.rcPaint;
    return CreateMemoryDC(SIZE{area.right - area.left, area.bottom - area.top});
}

HDC Drawing::CreateMemoryDC(SIZE size) {
    if (dc == nullptr) return nullptr;
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr) ReportError();
    // Made from the target context and not from the new one: a fresh memory context holds a
    // monochrome bitmap, and a surface compatible with it would be monochrome too.
    HBITMAP surface = CreateCompatibleBitmap(dc, size.cx, size.cy);
    if (surface == nullptr) ReportError();
    // The surface stays selected and its handle is not returned. ReleaseContext finds it again
    // through the context when ownsDC is set.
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
    // Undone before the memory context is deleted, so the caller receives a bitmap that is
    // selected nowhere and is the caller's to delete.
    ScopedSelection selected(memory.handle, copy);
    if (!BitBlt(memory.handle, 0, 0, width, height, dc, x, y, SRCCOPY)) ReportError();
    return copy;
}

namespace {

// What the table holds for one picture. It has no destructor on purpose of use: KeepPicture copies
// it into the table by value, and freeing is left to FreeKept, called once for an entry.
struct KeptPicture {
    HDC colour = nullptr;
    HGDIOBJ colourPrevious = nullptr;
    // The screen-format copy drawn from, or null when the picture itself is.
    HBITMAP converted = nullptr;
    HDC mask = nullptr;
    HBITMAP maskBitmap = nullptr;
    HGDIOBJ maskPrevious = nullptr;
    SIZE size = {0, 0};
    // Rows of the converted copy filled so far: all of them, unless the
    // picture is being made ready a part at a time (PreparePicture).
    int convertedRows = 0;
};

// Written only by KeepPicture and ReleasePicture: every picture drawn from
// since it was made, with the context it stays selected into.
std::unordered_map<HBITMAP, KeptPicture> keptPictures;

// Asked once: under Wine the question costs a tenth of a millisecond.
int ScreenBitsPerPixel() {
    static const int bits = [] {
        HDC screen = GetDC(nullptr);
        const int answer = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ReleaseDC(nullptr, screen);
        return answer;
    }();
    return bits;
}

// GDI does not delete a bitmap that is still selected, so the context's first bitmap goes back
// before anything is freed. The fields are nulled because the entry may live on, and MaskOf takes
// a null mask as the sign to build one.
void FreeMask(KeptPicture& kept) {
    if (kept.mask != nullptr) {
        if (kept.maskPrevious != nullptr) SelectObject(kept.mask, kept.maskPrevious);
        DeleteDC(kept.mask);
    }
    if (kept.maskBitmap != nullptr) DeleteObject(kept.maskBitmap);
    kept.mask = nullptr;
    kept.maskBitmap = nullptr;
    kept.maskPrevious = nullptr;
}

// Frees what was made for the picture but not the picture itself, which is only taken out of its
// context here. The fields of the colour context are not reset, so the entry must be dropped
// afterwards.
void FreeKept(KeptPicture& kept) {
    FreeMask(kept);
    if (kept.colour != nullptr) {
        if (kept.colourPrevious != nullptr) SelectObject(kept.colour, kept.colourPrevious);
        DeleteDC(kept.colour);
    }
    if (kept.converted != nullptr) DeleteObject(kept.converted);
}

// A bitmap in the screen's format. On a 32-bit screen a DIB section of that
// format: selecting one into a context costs a hundredth of selecting a
// compatible bitmap under Wine, and copies between the two are exact.
HBITMAP MakeScreenSurface(int width, int height) {
    if (ScreenBitsPerPixel() == 32) {
        void* bits = nullptr;
        return MakePixelPicture(width, height, &bits);
    }
    HDC screen = GetDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return surface;
}

// Fills the converted copy's rows from the last filled up to LAST.
bool ConvertRows(KeptPicture& kept, HBITMAP picture, int last) {
    // The source context lasts for this call only, so between two parts of a conversion the
    // picture is selected nowhere.
    ScopedContext from(CreateCompatibleDC(nullptr));
    ScopedSelection fromSelected(from.handle, picture);
    if (!fromSelected.Selected()) return false;
    const int first = kept.convertedRows;
    if (!BitBlt(kept.colour, 0, first, kept.size.cx, last - first, from.handle, 0, first,
                SRCCOPY)) {
        return false;
    }
    // Moved on only after a successful copy: after a failure the next call starts again at the
    // same row.
    kept.convertedRows = last;
    return true;
}

// The row up to which a conversion goes when it may do ROWS more.
int RowsUpTo(const KeptPicture& kept, int rows) {
    // Compared with the rows left instead of adding first, because everyRow is INT_MAX and the sum
    // would overflow. With 40 of 100 rows filled, 30 more go up to 70, while 60 or everyRow go up
    // to 100.
    return rows >= kept.size.cy - kept.convertedRows ? kept.size.cy : kept.convertedRows + rows;
}

// Copies a device-independent picture into a new bitmap of the screen's
// format, selected into the kept context, its first ROWS rows now; false
// when that cannot be made.
bool Convert(KeptPicture& kept, HBITMAP picture, int rows) {
    kept.converted = MakeScreenSurface(kept.size.cx, kept.size.cy);
    if (kept.converted == nullptr) return false;
    kept.colourPrevious = SelectObject(kept.colour, kept.converted);
    // A failure leaves the half-made pieces in the entry; KeepPicture frees them with FreeKept.
    return kept.colourPrevious != nullptr && ConvertRows(kept, picture, RowsUpTo(kept, rows));
}

const int everyRow = INT_MAX;

// A picture partly converted is converted ROWS rows further; drawing asks
// for every row, so nothing is ever drawn from a half-made copy.
KeptPicture* KeepPicture(HBITMAP picture, int rows = everyRow) {
    if (picture == nullptr) return nullptr;
    const auto found = keptPictures.find(picture);
    if (found != keptPictures.end()) {
        KeptPicture& kept = found->second;
        // Only a converted copy can be unfinished; a picture drawn from directly counts all its
        // rows as done from the start. If the rest cannot be converted, the entry stays and a
        // later call tries again.
        if (kept.converted != nullptr && kept.convertedRows < kept.size.cy &&
            !ConvertRows(kept, picture, RowsUpTo(kept, rows))) {
            return nullptr;
        }
        return &kept;
    }
    DIBSECTION section{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns a smaller size, and the plain BITMAP is read instead.
    const bool independent = GetObjectW(picture, sizeof(section), &section) == sizeof(section);
    BITMAP info{};
    if (!independent && GetObjectW(picture, sizeof(info), &info) == 0) return nullptr;
    KeptPicture kept;
    kept.size = independent ? SIZE{section.dsBm.bmWidth, section.dsBm.bmHeight}
                            : SIZE{info.bmWidth, info.bmHeight};
    kept.colour = CreateCompatibleDC(nullptr);
    // On a 32-bit screen a 24-bit DIB section gets a converted copy, while a 32-bit one is
    // selected and drawn from as it is. Device-dependent bitmaps are not converted.
    const bool converting = independent && section.dsBm.bmBitsPixel != ScreenBitsPerPixel();
    if (kept.colour == nullptr || (converting && !Convert(kept, picture, rows))) {
        FreeKept(kept);
        return nullptr;
    }
    if (!converting) {
        kept.colourPrevious = SelectObject(kept.colour, picture);
        if (kept.colourPrevious == nullptr) {
            FreeKept(kept);
            return nullptr;
        }
        kept.convertedRows = kept.size.cy;
    }
    // References into an unordered_map survive later insertions, so the returned pointer holds
    // until ReleasePicture erases this entry.
    return &keptPictures.emplace(picture, kept).first->second;
}

// The mask is white where the picture is black, made from the whole picture
// the first time it is drawn transparently.
HDC MaskOf(KeptPicture& kept) {
    if (kept.mask != nullptr) return kept.mask;
    kept.mask = CreateCompatibleDC(nullptr);
    kept.maskBitmap = CreateBitmap(kept.size.cx, kept.size.cy, 1, 1, nullptr);
    if (kept.mask != nullptr && kept.maskBitmap != nullptr) {
        kept.maskPrevious = SelectObject(kept.mask, kept.maskBitmap);
    }
    // In a copy from colour to monochrome, pixels equal to the source context's background colour
    // become 1 and the others 0. With black as background, the black pixels turn white in the
    // mask. The old colour is put back because the context stays in use.
    const COLORREF back = SetBkColor(kept.colour, RGB(0, 0, 0));
    const bool made =
        kept.maskPrevious != nullptr &&
        BitBlt(kept.mask, 0, 0, kept.size.cx, kept.size.cy, kept.colour, 0, 0, SRCCOPY);
    SetBkColor(kept.colour, back);
    if (made) return kept.mask;
    // Clears a partly built mask, so that the next transparent drawing starts over instead of
    // using it.
    FreeMask(kept);
    return nullptr;
}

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

// Converts whatever rows are still missing, then lends out the context. It belongs to the table:
// callers must not delete it or select another bitmap into it, and it ends with ReleasePicture.
// Null when the picture is null or cannot be kept.
HDC PictureContext(HBITMAP picture) {
    KeptPicture* kept = KeepPicture(picture);
    return kept != nullptr ? kept->colour : nullptr;
}

void ReleasePicture(HBITMAP picture) {
    if (picture == nullptr) return;
    const auto found = keptPictures.find(picture);
    if (found != keptPictures.end()) {
        // Must come before DeleteObject, which fails on a bitmap still selected into its kept
        // context. Erasing the entry matters as well: Windows may reuse the handle's value, and a
        // new bitmap would then be taken for the old one.
        FreeKept(found->second);
        keptPictures.erase(found);
    }
    DeleteObject(picture);
}

// Does the costly part of a first drawing in portions; false asks for another call. A picture of
// 100 rows to be converted, at 40 rows a call, reaches 40, 80 and then 100, so the third call
// returns true.
bool PreparePicture(HBITMAP picture, int rows, bool withMask) {
    KeptPicture* kept = KeepPicture(picture, rows);
    // A picture that cannot be kept also answers true, so a caller repeating the call until it is
    // done comes to an end.
    if (kept == nullptr) return true;
    if (kept->convertedRows < kept->size.cy) return false;
    // The mask is made from the whole picture, so it has to wait for the last row.
    if (withMask) MaskOf(*kept);
    return true;
}

// Counts the GDI objects held beside the picture, from 0 for one not in the table to 4 for one
// with a converted copy and a mask. The picture itself is not counted, which is why
// PicturePool::Objects adds 1.
int KeptPictureObjects(HBITMAP picture) {
    const auto found = keptPictures.find(picture);
    if (found == keptPictures.end()) return 0;
    const KeptPicture& kept = found->second;
    int objects = 0;
    for (const void* object :
         {static_cast<const void*>(kept.colour), static_cast<const void*>(kept.converted),
          static_cast<const void*>(kept.mask), static_cast<const void*>(kept.maskBitmap)}) {
        objects += object != nullptr ? 1 : 0;
    }
    return objects;
}

PicturePool::~PicturePool() {
    for (const Spare& spare : spares) ReleasePicture(spare.picture);
}

// Hands out a spare of exactly this size and passes ownership to the caller. Its table entry
// stays, so it is still selected into its context and ready to draw on, with its old pixels in it.
// Null means that the pool has none.
HBITMAP PicturePool::Take(int width, int height) {
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (it->size.cx == width && it->size.cy == height) {
            HBITMAP picture = it->picture;
            spares.erase(it);
            return picture;
        }
    }
    return nullptr;
}

// Takes ownership in every case: the picture either becomes a spare or is released at once. One
// without a table entry is released too, since a spare's size is read from that entry.
void PicturePool::Give(HBITMAP picture) {
    if (picture == nullptr) return;
    const auto found = keptPictures.find(picture);
    // A converted copy or a mask would make it more than a plain target.
    const bool plain = found != keptPictures.end() && found->second.converted == nullptr &&
                       found->second.mask == nullptr;
    if (!plain || spares.size() >= capacity) {
        ReleasePicture(picture);
        return;
    }
    spares.push_back({picture, found->second.size});
}

int PicturePool::Objects() const {
    int objects = 0;
    for (const Spare& spare : spares) objects += 1 + KeptPictureObjects(spare.picture);
    return objects;
}

// Copies an area to the top left corner of KEPT, reusing that bitmap while its size matches. A
// null or differently sized one is released and replaced, so KEPT changes and other copies of the
// old handle become invalid.
void Drawing::CopyRegionInto(HBITMAP& kept, int x, int y, int width, int height) {
    if (dc == nullptr) return;
    KeptPicture* target = KeepPicture(kept);
    if (target == nullptr || target->size.cx != width || target->size.cy != height) {
        ReleasePicture(kept);
        kept = MakeScreenSurface(width, height);
        target = KeepPicture(kept);
    }
    if (target == nullptr) {
        ReportError();
        return;
    }
    if (!BitBlt(target->colour, 0, 0, width, height, dc, x, y, SRCCOPY)) ReportError();
}

// The area lands at the same coordinates it has in the source.
void Drawing::CopyArea(const Drawing& source, int x, int y, int width, int height) {
    if (dc == nullptr || source.dc == nullptr) return;
    if (!BitBlt(dc, x, y, width, height, source.dc, x, y, SRCCOPY)) ReportError();
}

void Drawing::CopyAreaInto(HBITMAP kept, int x, int y, int width, int height) {
    if (dc == nullptr) return;
    // Unlike CopyRegionInto, this writes at the area's own x and y and does not replace the
    // bitmap, so KEPT must already be large enough to hold that position.
    const HDC target = PictureContext(kept);
    if (target == nullptr || !BitBlt(target, x, y, width, height, dc, x, y, SRCCOPY)) ReportError();
}

void Drawing::ClipTo(int x, int y, int width, int height) {
    if (dc == nullptr) return;
    // Intersecting can only narrow the clip: 100 wide at x 0 and then 100 wide at x 50 leaves 50
    // to 100. Unclip drops the whole clip region, not just the last step.
    if (IntersectClipRect(dc, x, y, x + width, y + height) == ERROR) ReportError();
}

void Drawing::Unclip() {
    if (dc == nullptr) return;
    if (SelectClipRgn(dc, nullptr) == ERROR) ReportError();
}

void Drawing::DrawBitmapAtOrigin(HBITMAP bitmap) {
    DrawBitmap(0, 0, 0, 0, bitmap);
}

void Drawing::DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap) {
    if (dc == nullptr) return;
    const KeptPicture* source = KeepPicture(bitmap);
    if (source == nullptr) {
        ReportError();
        return;
    }
    const SIZE size = source->size;
    // A width or height of 0 means the picture's own size for both, so DrawBitmapAtOrigin passes
    // zeros. The picture's own size also takes the plain copy, which needs no scaling.
    const bool stretched = width != 0 && height != 0 && (width != size.cx || height != size.cy);
    const bool copied =
        stretched
            ? StretchBlt(dc, x, y, width, height, source->colour, 0, 0, size.cx, size.cy, SRCCOPY)
            : BitBlt(dc, x, y, size.cx, size.cy, source->colour, 0, 0, SRCCOPY);
    if (!copied) ReportError();
}

void Drawing::DrawBitmapPart(int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                             int sourceY) {
    if (dc == nullptr) return;
    const HDC source = PictureContext(bitmap);
    if (source == nullptr) {
        ReportError();
        return;
    }
    // Here a width or height of 0 is taken literally and copies nothing, and the part is not
    // scaled.
    if (!BitBlt(dc, x, y, width, height, source, sourceX, sourceY, SRCCOPY)) ReportError();
}

void Drawing::DrawBitmapPartTransparent(int x, int y, int width, int height, HBITMAP bitmap,
                                        int sourceY) {
    const SIZE part = {width, height};
    // Passing the part's size makes source and target equal, so DrawMasked copies without
    // stretching and does not replace a 0 by the picture's size.
    DrawMasked(bitmap, RECT{x, y, x + width, y + height}, sourceY, &part);
}

void Drawing::DrawBitmapTransparent(int x, int y, int width, int height, HBITMAP bitmap) {
    DrawMasked(bitmap, RECT{x, y, x + width, y + height}, 0, nullptr);
}

// The mask cuts the picture's shape out of what is there, then the picture's
// colours are ORed into the hole.
void Drawing::DrawMasked(HBITMAP bitmap, RECT to, int sourceY, const SIZE* part) {
    if (dc == nullptr) return;
    KeptPicture* source = KeepPicture(bitmap);
    const HDC mask = source != nullptr ? MaskOf(*source) : nullptr;
    if (mask == nullptr) {
        ReportError();
        return;
    }
    const SIZE from = part != nullptr ? *part : source->size;
    // Only a drawing of the whole picture takes 0 as its own size; RECT holds edges, so a size of
    // 0 shows as equal edges.
    if (part == nullptr && (to.right == to.left || to.bottom == to.top)) {
        to.right = to.left + from.cx;
        to.bottom = to.top + from.cy;
    }
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    MaskColours colours(dc);
    // The order matters. Under a black picture pixel the mask is white: AND keeps the target and
    // OR adds nothing. Under a red one the mask is black: AND clears the target and OR puts the
    // red there. The other way round, the AND would wipe out the colours just drawn.
    const HDC layers[2] = {mask, source->colour};
    const DWORD operations[2] = {SRCAND, SRCPAINT};
    for (int step = 0; step < 2; ++step) {
        const bool copied = width == from.cx && height == from.cy
                                ? BitBlt(dc, to.left, to.top, width, height, layers[step], 0,
                                         sourceY, operations[step])
                                : StretchBlt(dc, to.left, to.top, width, height, layers[step], 0,
                                             sourceY, from.cx, from.cy, operations[step]);
        if (!copied) ReportError();
    }
}

// An owned memory context goes with the bitmap it holds; a paint context is
// handed back to the window.
void Drawing::Release() {
    if (!ReleaseContext()) ReportError();
}

// Shared by Release and the destructor, and harmless to repeat, as it leaves dc null and ownsDC
// false. A context that is neither owned nor from BeginPaint must be taken out of dc beforehand,
// as Button::PaintOwnerDrawn does, or EndPaint would run for it.
bool Drawing::ReleaseContext() {
    bool released = true;
    if (ownsDC) {
        // Asked while the context still exists; the bitmap is deleted only after the context,
        // because a selected bitmap cannot be.
        HGDIOBJ surface = GetCurrentObject(dc, OBJ_BITMAP);
        if (dc != nullptr && !DeleteDC(dc)) released = false;
        if (surface != nullptr) DeleteObject(surface);
        ownsDC = false;
    } else if (dc != nullptr) {
        EndPaint(owner != nullptr ? owner->hwnd : nullptr, &paint);
    }
    dc = nullptr;
    return released;
}

void Drawing::DrawString(int x, int y, int width, int height, const std::wstring& text,
                         COLORREF colour, FontSpec* font, int alignment) {
    if (dc == nullptr) return;
    SetBkMode(dc, TRANSPARENT);
    wchar_t buffer[1024];
    // Longer text is cut to 1023 characters to leave room for the terminator: 2000 characters draw
    // as their first 1023. The wcslen below also ends the text at an embedded null.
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

    // Without a font the context's current one is used. Font and text colour are put back at the
    // end, but the transparent background mode stays set.
    ScopedSelection fontSelected(dc, font != nullptr ? font->Handle() : nullptr);
    const COLORREF previousColour = SetTextColor(dc, colour);
    // With a width or height of 0 there is no box to align in or clip to, so the text starts at x,
    // y whatever the alignment.
    const bool drawn = width != 0 && height != 0
                           ? DrawTextW(dc, buffer, drawnLength, &area, format) != 0
                           : TextOutW(dc, x, y, buffer, drawnLength) != FALSE;
    // An empty text draws nothing, so a zero result for it is not an error.
    if (!drawn && drawnLength > 0) ReportError();
    SetTextColor(dc, previousColour);
}

void Drawing::DrawString(int x, int y, int width, int height, const std::string& text,
                         COLORREF colour, FontSpec* font, int alignment) {
    DrawString(x, y, width, height, Widen(text), colour, font, alignment);
}

// Returns -1 when there is no context or font, or when the metrics cannot be read.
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

SIZE Drawing::SurfaceSize() const {
    SIZE size = {0, 0};
    if (dc == nullptr) return size;
    BITMAP surface{};
    // The size comes from the bitmap selected into the context, so clipping does not change it; it
    // stays 0 by 0 when no bitmap can be read.
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (bitmap != nullptr && GetObjectW(bitmap, sizeof surface, &surface) != 0) {
        size = SIZE{surface.bmWidth, surface.bmHeight};
    }
    return size;
}

SIZE Drawing::TextSize(FontSpec* font, const std::string& text) {
    SIZE size = {0, 0};
    if (dc == nullptr) return size;
    ScopedSelection fontSelected(dc, font != nullptr ? font->Handle() : nullptr);
    const std::wstring wide = Widen(text);
    // A null font measures in the context's current one. The call takes the text as a single line,
    // so line breaks do not add height.
    if (!GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size)) {
        ReportError();
        return SIZE{0, 0};
    }
    return size;
}

SIZE Drawing::TextExtent(const std::string& text, FontSpec* font) {
    const SIZE size = TextSize(font, text);
    // Every line is at least the font's height: none means it was not read.
    if (size.cy == 0) return size;
    // Adds a small margin to the measured text: 40 by 16 becomes 42 by 17.
    return SIZE{size.cx + 2, size.cy + 1};
}

void Drawing::DrawRectangle(int left, int top, int width, int height, COLORREF colour) {
    if (dc == nullptr) return;
    ScopedObject pen(CreatePen(PS_SOLID, 1, colour));
    if (pen.handle == nullptr) ReportError();
    ScopedSelection penSelected(dc, pen.handle);
    // The hollow brush keeps what is inside the outline. It is a stock object, so it is selected
    // but not deleted.
    ScopedSelection brushSelected(dc, GetStockObject(HOLLOW_BRUSH));
    // Rectangle leaves out the right and bottom edges it is given: left 10 and width 5 outline
    // columns 10 to 14.
    if (!Rectangle(dc, left, top, left + width, top + height)) ReportError();
}

void Drawing::FillRectangle(int penWidth, COLORREF penColour, int left, int top, int width,
                            int height, COLORREF fillColour) {
    if (dc == nullptr) return;
    // CreatePen turns a solid width of 0 into a line one pixel wide, so no outline needs the null
    // pen. With that pen Rectangle fills one pixel less each way: a width of 10 from 0 covers
    // columns 0 to 8.
    ScopedObject pen(penWidth > 0 ? CreatePen(PS_SOLID, penWidth, penColour)
                                  : CreatePen(PS_NULL, 1, penColour));
    ScopedObject brush(CreateSolidBrush(fillColour));
    if (pen.handle == nullptr || brush.handle == nullptr) ReportError();
    FillRectangle(static_cast<HPEN>(pen.handle), static_cast<HBRUSH>(brush.handle), left, top,
                  width, height);
}

// The pen and brush remain the caller's, and are deselected again on return.
void Drawing::FillRectangle(HPEN pen, HBRUSH brush, int left, int top, int width, int height) {
    if (dc == nullptr) return;
    ScopedSelection penSelected(dc, pen);
    ScopedSelection brushSelected(dc, brush);
    if (!Rectangle(dc, left, top, left + width, top + height)) ReportError();
}

HBITMAP MakePixelPicture(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first. At 32 bits a pixel the rows have no padding, so
    // in a picture 10 wide the pixel at x 3, y 2 has index 23. The memory behind BITS belongs to
    // the bitmap and goes with it.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP LoadPicture(const std::string& path) {
    // As a DIB section the picture keeps the file's colour depth, and KeepPicture converts it on
    // first use if the screen's differs. The zero sizes in the call load it at its own size; a
    // failed load gives null.
    const UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0, flags));
}

}  // namespace Kestrix
