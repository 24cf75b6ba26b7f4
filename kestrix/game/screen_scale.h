#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrix {

// How the game's picture lies on its window: at `origin`, `shown` pixels
// wide and high. With `filling` false the picture is `zoom` times its size,
// every pixel an exact zoom x zoom block; with it, it fills `shown` (the
// height of a screen), each screen pixel inside one picture pixel keeping
// that pixel's colour, as does the screen pixel at every picture pixel's
// centre, and only those between two picture pixels blending them.
struct ScreenLayout {
    int zoom = 1;
    bool filling = false;
    POINT origin = {0, 0};
    SIZE shown = {0, 0};
};

// The picture zoomed `zoom` times, centred in the client area (at its
// top-left corner when it is larger).
ScreenLayout WholeZoomLayout(SIZE picture, SIZE client, int zoom);
// The largest whole zoom whose picture fits the client area, never below 1.
int LargestWholeZoom(SIZE picture, SIZE client);
// The picture as tall as the client area (as wide, when that is the smaller
// side for its shape), centred.
ScreenLayout FillingLayout(SIZE picture, SIZE client);

// One screen axis of a filled picture: the one or two picture pixels a
// screen pixel shows and how much of it the first covers, out of `total`.
struct FilledSpan {
    int first = 0;
    int second = 0;
    int firstWeight = 0;
    int total = 1;
};
FilledSpan FilledSpanOf(int screenPixel, int pictureLength, int shownLength);

// The one way the back buffer reaches the window: every copy, the repaint
// and the marker's read go through here, so that a zoom or a full screen
// changes this and nothing else.
class ScreenScale {
public:
    explicit ScreenScale(SIZE pictureSize);
    ~ScreenScale();
    ScreenScale(const ScreenScale&) = delete;
    ScreenScale& operator=(const ScreenScale&) = delete;

    const SIZE picture;
    ScreenLayout layout;

    // Whether the picture reaches the window one pixel for one at (0, 0).
    bool Plain() const;
    // Copies a rectangle of the buffer (in picture pixels) to where the
    // window shows it.
    void Present(HDC window, HDC buffer, int left, int top, int width, int height);
    // Paints the part AREA (in client pixels) of a window whose client area
    // is CLIENT: the picture from the buffer, the rest with the brush.
    void Repaint(HDC window, HDC buffer, const RECT& area, SIZE client, HBRUSH borders);
    // The colour the window shows for the picture pixel (x, y): read at the
    // screen pixel on that pixel's centre.
    COLORREF ShownPixel(HDC window, int x, int y) const;
    // The picture pixels whose blocks cover the client rectangle AREA.
    RECT PictureAreaOf(const RECT& area) const;
    // The client rectangle the picture rectangle AREA covers.
    RECT ScreenAreaOf(const RECT& area) const;

    // Lets go of the pictures a zoomed copy keeps between copies; the next
    // zoomed copy makes them again.
    void ReleaseBlocks();
    // The GDI objects those pictures hold now (a context and a bitmap each).
    int KeptObjects() const;

private:
    class PixelBlock;

    void PresentFilled(HDC window, HDC buffer, const RECT& area);
    void PresentZoomed(HDC window, HDC buffer, const RECT& area);
    static bool Keep(std::unique_ptr<PixelBlock>& block, int width, int height);

    // The buffer's pixels and their zoomed copy, kept while the picture is
    // shown zoomed.
    std::unique_ptr<PixelBlock> source;
    std::unique_ptr<PixelBlock> zoomed;
};

}  // namespace Kestrix
