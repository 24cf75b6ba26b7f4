/*
 * Picks a whole-number zoom for a window from the DPI and the work area. A zoom kept from before
 * must pass the same fit test, or the choice is made afresh.
 */
#include "kestrix/game/zoom_choice.h"

#include <cstdlib>

namespace Kestrix {

bool ZoomFitsArea(int zoom, SIZE picture, SIZE frame, SIZE workArea) {
    return zoom >= 1 && frame.cx + picture.cx * zoom <= workArea.cx &&
           frame.cy + picture.cy * zoom <= workArea.cy;
}

// Distances are compared in 96ths of a zoom, so that 144 DPI lies exactly
// between 1 and 2.
int ChosenZoom(int dpi, SIZE picture, SIZE frame, SIZE workArea) {
    int chosen = 1;
    int chosenDistance = -1;
    for (int zoom = 1; zoom <= largestZoom; ++zoom) {
        if (!ZoomFitsArea(zoom, picture, frame, workArea)) {
            continue;
        }
        const int distance = std::abs(zoom * 96 - dpi);
        // Zooms rise, so <= gives a tie to the larger: at 144 DPI zooms 1 and 2 are both 48 away,
        // and 2 wins.
        if (chosenDistance < 0 || distance <= chosenDistance) {
            chosen = zoom;
            chosenDistance = distance;
        }
    }
    return chosen;
}

int KeptOrChosenZoom(int zoom, int dpi, SIZE picture, SIZE frame, SIZE workArea) {
    if (zoom >= 1 && zoom <= largestZoom && ZoomFitsArea(zoom, picture, frame, workArea)) {
        return zoom;
    }
    return ChosenZoom(dpi, picture, frame, workArea);
}

}  // namespace Kestrix
