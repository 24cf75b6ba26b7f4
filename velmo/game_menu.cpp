/*
 * Builds the menu bar and carries out its commands. BuildMenus creates the items with their
 * starting marks, and OnCommand later matches a chosen item by id, after OnScreenCommand has had
 * first refusal. A checkable item's new state is read back from the Windows menu into the form's
 * flags.
 */
#include <windows.h>
#include <shellapi.h>

#include "data/user_settings.h"
#include "kestrix/gui/text_conversion.h"
#include "velmo/form_velmo.h"
#include "velmo/game_texts.h"

namespace Velmo {

namespace {

// The player's choice of running jumps, kept between runs: 1 ticked, 0 not.
const wchar_t* const runningJumpSetting = L"RunningJump";

// The window procedure has toggled a checkable item's mark already; the menu
// holds the truth.
bool ReadCheck(Kestrix::SubMenu& item) {
    HMENU parentMenu = item.ParentMenuHandle();
    if (item.created && parentMenu) {
        // The whole state is compared, so only a tick with no other flag counts. An item that is
        // not found gives -1 and reads as unticked.
        item.checkState = GetMenuState(parentMenu, item.id, MF_BYCOMMAND) == MF_CHECKED;
    }
    return item.checkState;
}

Kestrix::SubMenu* CheckableItem(Kestrix::Menu* menu, const std::string& label, bool checked) {
    auto* item = new Kestrix::SubMenu(menu, label);
    item->checkable = true;
    item->checkState = checked;
    if (item->created) {
        item->ApplyCheck();
    }
    item->onCommand = Kestrix::FormGames::RouteCommand;
    return item;
}

}  // namespace

void FormVelmo::BuildMenus() {
    menuBar = new Kestrix::MenuBar(this);
    menuFile = new Kestrix::Menu("&File", menuBar);
    itemExit = new Kestrix::SubMenu(menuFile, "&Esci");
    itemExit->onCommand = Kestrix::FormGames::RouteCommand;
    menuOptions = new Kestrix::Menu("&Opzioni", menuBar);
    itemJoystick = CheckableItem(menuOptions, "&Abilita Joystick", joystickEnabled);
    // Read before the item is made, so that its mark shows the saved choice. singleKey is kept as
    // the opposite of runningJump, here and in OnCommand.
    runningJump = ReadUserSetting(runningJumpSetting, 0, 0, 1) != 0;
    singleKey = !runningJump;
    BuildScreenMenu();
    itemRunningJump = CheckableItem(menuOptions, "&Salto in corsa", runningJump);
    menuHelp = new Kestrix::Menu("&?", menuBar);
    itemHome = new Kestrix::SubMenu(menuHelp, "&Home");
    itemHome->onCommand = Kestrix::FormGames::RouteCommand;
    menuBar->Create();
}

void FormVelmo::OnCommand(Kestrix::GUIElement* item) {
    if (!item) {
        return;
    }
    if (OnScreenCommand(item)) {
        return;
    }
    if (itemExit && item->id == itemExit->id) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        created = false;
    }
    if (itemHome && item->id == itemHome->id) {
        OpenWithShell(homePageAddress);
    }
    if (itemJoystick && item->id == itemJoystick->id) {
        // This choice lasts for the run only; unlike the running jump it is not written to the
        // settings.
        joystickEnabled = ReadCheck(*itemJoystick);
    }
    if (itemRunningJump && item->id == itemRunningJump->id) {
        runningJump = ReadCheck(*itemRunningJump);
        singleKey = !runningJump;
        WriteUserSetting(runningJumpSetting, runningJump ? 1 : 0);
    }
}

bool OpenWithShell(const std::string& address) {
    const std::wstring target = Kestrix::Widen(address);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOW);
    // ShellExecuteW returns a status in the guise of a handle: values up to 32 are errors.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace Velmo
