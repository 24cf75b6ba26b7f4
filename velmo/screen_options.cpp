// Opzioni -> "Dimensione finestra" and "Schermo intero": the window's zoom,
// the full screen and its way, chosen by the player and kept for the next
// start in the player's settings.
#include <string>

#include "data/user_settings.h"
#include "kestrix/game/decimal_text.h"
#include "kestrix/game/zoom_choice.h"
#include "velmo/form_velmo.h"

namespace Velmo {

namespace {

// The names of the settings, and what none stored reads as.
const wchar_t* const zoomSetting = L"WindowZoom";
const wchar_t* const fullScreenSetting = L"FullScreen";
const wchar_t* const fullScreenWaySetting = L"FullScreenWay";
const std::uint32_t noZoomStored = 0;

void Check(Kestrix::SubMenu* item, bool checked) {
    if (item == nullptr || !item->created) {
        return;
    }
    item->checkState = checked;
    CheckMenuItem(item->ParentMenuHandle(), item->id,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Is(const Kestrix::GUIElement* item, const Kestrix::SubMenu* wanted) {
    return wanted != nullptr && item->id == wanted->id;
}

}  // namespace

// Runs inside BuildMenus, before the bar is made.
void FormVelmo::BuildScreenMenu() {
    screenMenu.sizes = new Kestrix::SubMenu(menuOptions, "&Dimensione finestra");
    for (int zoom = 1; zoom <= Kestrix::largestZoom; ++zoom) {
        const long long shownWidth = static_cast<long long>(pictureWidth) * zoom;
        const long long shownHeight = static_cast<long long>(pictureHeight) * zoom;
        const std::string label = Kestrix::DecimalText(zoom) + "\xD7 (" +
                                  Kestrix::DecimalText(shownWidth) + " \xD7 " +
                                  Kestrix::DecimalText(shownHeight) + ")";
        Kestrix::SubMenu* item = new Kestrix::SubMenu(screenMenu.sizes, label);
        item->onCommand = Kestrix::FormGames::RouteCommand;
        screenMenu.zooms.push_back(item);
    }
    screenMenu.separator = new Kestrix::SubMenu(screenMenu.sizes, "");
    screenMenu.separator->itemFlags = MF_SEPARATOR;
    screenMenu.wholePixels =
        new Kestrix::SubMenu(screenMenu.sizes, "Schermo intero a &pixel interi");
    screenMenu.wholePixels->onCommand = Kestrix::FormGames::RouteCommand;
    screenMenu.fillHeight =
        new Kestrix::SubMenu(screenMenu.sizes, "Schermo intero a tutta &altezza");
    screenMenu.fillHeight->onCommand = Kestrix::FormGames::RouteCommand;
    screenMenu.fullScreen = new Kestrix::SubMenu(menuOptions, "&Schermo intero\tAlt+Invio, F11");
    screenMenu.fullScreen->onCommand = Kestrix::FormGames::RouteCommand;
}

void FormVelmo::DeleteScreenMenu() {
    for (Kestrix::SubMenu* item : screenMenu.zooms) {
        delete item;
    }
    delete screenMenu.separator;
    delete screenMenu.wholePixels;
    delete screenMenu.fillHeight;
    delete screenMenu.sizes;
    delete screenMenu.fullScreen;
    screenMenu = ScreenMenu{};
}

void FormVelmo::ShowScreenModeInMenu() {
    const Kestrix::ScreenMode& mode = Mode();
    for (size_t i = 0; i < screenMenu.zooms.size(); ++i) {
        const int zoom = static_cast<int>(i) + 1;
        // The current zoom stays open to the player even where it no longer fits.
        screenMenu.zooms[i]->SetEnabled(zoom == mode.zoom || ZoomFits(zoom));
        Check(screenMenu.zooms[i], zoom == mode.zoom);
    }
    Check(screenMenu.wholePixels, mode.way == Kestrix::FullScreenWay::WholePixels);
    Check(screenMenu.fillHeight, mode.way == Kestrix::FullScreenWay::FillHeight);
    Check(screenMenu.fullScreen, mode.fullScreen);
}

bool FormVelmo::OnScreenCommand(Kestrix::GUIElement* item) {
    for (size_t i = 0; i < screenMenu.zooms.size(); ++i) {
        if (Is(item, screenMenu.zooms[i])) {
            SetWindowZoom(static_cast<int>(i) + 1);
            ShowScreenModeInMenu();
            return true;
        }
    }
    if (Is(item, screenMenu.fullScreen)) {
        SetFullScreen(!Mode().fullScreen);
    } else if (Is(item, screenMenu.wholePixels)) {
        SetFullScreenWay(Kestrix::FullScreenWay::WholePixels);
    } else if (Is(item, screenMenu.fillHeight)) {
        SetFullScreenWay(Kestrix::FullScreenWay::FillHeight);
    } else {
        return false;
    }
    ShowScreenModeInMenu();
    return true;
}

// What is read is only used where it makes sense here: a zoom that does not
// fit this screen gives the start's own choice, a value out of range the
// default.
void FormVelmo::RestoreScreenMode() {
    restoringScreenMode = true;
    const std::uint32_t stored =
        ReadUserSetting(zoomSetting, noZoomStored, 1, Kestrix::largestZoom);
    const int storedZoom = static_cast<int>(stored);
    const int zoom =
        stored != noZoomStored && ZoomFits(storedZoom) ? storedZoom : ChosenWindowZoom();
    if (zoom != Mode().zoom) {
        SetWindowZoom(zoom);
    }
    SetFullScreenWay(ReadUserSetting(fullScreenWaySetting, 0, 0, 1) == 1
                         ? Kestrix::FullScreenWay::FillHeight
                         : Kestrix::FullScreenWay::WholePixels);
    if (ReadUserSetting(fullScreenSetting, 0, 0, 1) == 1) {
        SetFullScreen(true);
    }
    restoringScreenMode = false;
    ShowScreenModeInMenu();
}

void FormVelmo::OnScreenModeChanged(bool byPlayer) {
    if (byPlayer && !restoringScreenMode) {
        const Kestrix::ScreenMode& mode = Mode();
        WriteUserSetting(zoomSetting, static_cast<std::uint32_t>(mode.zoom));
        WriteUserSetting(fullScreenSetting, mode.fullScreen ? 1 : 0);
        WriteUserSetting(fullScreenWaySetting,
                         mode.way == Kestrix::FullScreenWay::FillHeight ? 1 : 0);
    }
    ShowScreenModeInMenu();
}

// The window may have moved to another monitor since the menu was last
// opened.
void FormVelmo::HandleMenuLoop(bool entering) {
    Kestrix::FormGames::HandleMenuLoop(entering);
    if (entering) {
        ShowScreenModeInMenu();
    }
}

}  // namespace Velmo
