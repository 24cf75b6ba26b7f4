#pragma once
#include <windows.h>

namespace Kestrix {

// The largest zoom the window offers.
inline constexpr int largestZoom = 5;

// Whether a window whose frame, caption and menu add FRAME to the picture
// zoomed ZOOM times lies whole inside a work area of WORKAREA.
bool ZoomFitsArea(int zoom, SIZE picture, SIZE frame, SIZE workArea);

// The zoom a window starts with when nobody chose one: among the zooms that
// fit, the one closest to the desktop's own scale (DPI / 96), a tie going to
// the larger; 1 when none fits.
int ChosenZoom(int dpi, SIZE picture, SIZE frame, SIZE workArea);

// ZOOM when it fits, else the zoom chosen as above.
int KeptOrChosenZoom(int zoom, int dpi, SIZE picture, SIZE frame, SIZE workArea);

}  // namespace Kestrix
