#include <windows.h>
#include <shellapi.h>

#include "kestrix/gui/text_conversion.h"
#include "velmo/form_velmo.h"
#include "velmo/game_texts.h"

namespace Velmo {

void FormVelmo::BuildMenus() {
    menuBar = new Kestrix::MenuBar(this);
    menuFile = new Kestrix::Menu("&File", menuBar);
    itemExit = new Kestrix::SubMenu(menuFile, "&Esci");
    itemExit->onCommand = Kestrix::FormGames::RouteCommand;
    menuOptions = new Kestrix::Menu("&Opzioni", menuBar);
    itemJoystick = new Kestrix::SubMenu(menuOptions, "&Abilita Joystick");
    itemJoystick->checkable = true;
    itemJoystick->checkState = joystickEnabled;
    if (itemJoystick->created) {
        itemJoystick->ApplyCheck();
    }
    itemJoystick->onCommand = Kestrix::FormGames::RouteCommand;
    BuildScreenMenu();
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
        // The window procedure has toggled the check mark already; the menu
        // holds the truth.
        HMENU parentMenu = itemJoystick->ParentMenuHandle();
        if (itemJoystick->created && parentMenu) {
            itemJoystick->checkState =
                GetMenuState(parentMenu, itemJoystick->id, MF_BYCOMMAND) == MF_CHECKED;
        }
        joystickEnabled = itemJoystick->checkState;
    }
}

bool OpenWithShell(const std::string& address) {
    const std::wstring target = Kestrix::Widen(address);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace Velmo
