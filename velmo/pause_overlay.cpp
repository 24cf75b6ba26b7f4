/*
 * Paints the pause panel straight into the buffer and later restores the scene beneath it.
 * ShowPauseOverlay keeps the covered pixels in pauseUnderlay and their place in pauseArea;
 * HidePauseOverlay copies them back and has ForgetPauseOverlay release them. A pauseArea.right
 * above 0 marks a panel as showing, and both show and hide test it.
 */
#include <algorithm>

#include "kestrix/gui/font_spec.h"
#include "velmo/form_velmo.h"

namespace Velmo {

namespace {

const char* const pauseTitle = "PAUSA";
const char* const pauseHint = "Premi P per continuare";
// An opaque panel: the words read the same on every level's background.
const COLORREF panelColour = RGB(0, 0, 48);
const COLORREF frameColour = RGB(255, 255, 255);
const COLORREF titleColour = RGB(255, 214, 0);
const COLORREF hintColour = RGB(255, 255, 255);
const int frameWidth = 3;
const int padding = 18;
const int titleHeight = 48;

}  // namespace

// What the panel covers is kept and put back whole when play goes on.
void FormVelmo::ShowPauseOverlay() {
    // A second show while the panel is up would save the panel itself as the underlay, and the
    // scene below would be lost.
    if (bufferDrawing == nullptr || bufferDrawing->dc == nullptr || pauseArea.right > 0) {
        return;
    }
    Kestrix::Drawing& buffer = *bufferDrawing;
    Kestrix::FontSpec titleFont("Lucida Console", titleHeight);
    titleFont.bold = true;
    const SIZE title = buffer.TextSize(&titleFont, pauseTitle);
    const SIZE hint = buffer.TextSize(font, pauseHint);
    // With a padding of 18, the wider text keeps 36 pixels on either side. The height adds 54: 18
    // above the title, 18 between the lines and 18 below the hint.
    const int panelWidth = std::max(title.cx, hint.cx) + 4 * padding;
    const int panelHeight = title.cy + hint.cy + 3 * padding;
    // Centred in the scene, which is the buffer, whatever the window shows it at.
    const SIZE scene = buffer.SurfaceSize();
    const int left = (scene.cx - panelWidth) / 2;
    const int top = (scene.cy - panelHeight) / 2;
    // Must come before the fills, while the buffer still holds the scene.
    buffer.CopyRegionInto(pauseUnderlay, left, top, panelWidth, panelHeight);
    pauseArea = {left, top, left + panelWidth, top + panelHeight};
    // The whole panel is filled in the frame colour, then all but 3 pixels on each side is
    // covered, which leaves the border.
    FillBufferRectangle(left, top, panelWidth, panelHeight, frameColour);
    FillBufferRectangle(left + frameWidth, top + frameWidth, panelWidth - 2 * frameWidth,
                        panelHeight - 2 * frameWidth, panelColour);
    buffer.DrawString(left, top + padding, panelWidth, title.cy, pauseTitle, titleColour,
                      &titleFont, Kestrix::AlignCenter);
    buffer.DrawString(left, top + 2 * padding + title.cy, panelWidth, hint.cy, pauseHint,
                      hintColour, font, Kestrix::AlignCenter);
    ShowAreaNow(left, top, panelWidth, panelHeight);
}

void FormVelmo::HidePauseOverlay() {
    if (pauseArea.right <= 0) {
        return;
    }
    const int panelWidth = pauseArea.right - pauseArea.left;
    const int panelHeight = pauseArea.bottom - pauseArea.top;
    if (bufferDrawing != nullptr) {
        // The underlay holds just the panel's rectangle, so it is read from its own corner, 0, 0.
        bufferDrawing->DrawBitmapPart(pauseArea.left, pauseArea.top, panelWidth, panelHeight,
                                      pauseUnderlay, 0, 0);
    }
    ShowAreaNow(pauseArea.left, pauseArea.top, panelWidth, panelHeight);
    ForgetPauseOverlay();
}

// Draws nothing: the panel's pixels stay in the buffer unless they were put back before. Resetting
// pauseArea lets the next ShowPauseOverlay run.
void FormVelmo::ForgetPauseOverlay() {
    Kestrix::ReleasePicture(pauseUnderlay);
    pauseUnderlay = nullptr;
    pauseArea = {0, 0, 0, 0};
}

}  // namespace Velmo
