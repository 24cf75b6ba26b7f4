/*
 * Holds a form's menu as a tree of elements and turns it into native menus on Create: each level
 * makes its handle, creates its children, and then attaches itself to the level above. Children
 * reach the native menu they belong to through parent, so a container's handle must exist before
 * its children are created. Native items carry the id of their SubMenu, by which DispatchCommand
 * finds the element to run.
 */
#include "kestrix/gui/menus.h"

#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

namespace {

// Elements keep a menu handle in their window-handle field once created.
HWND AsElementHandle(HMENU menu) {
    // Only the type changes: the value still names a menu, so window functions do not apply to it.
    return reinterpret_cast<HWND>(menu);
}

// An element added under a container that already exists is created at once.
template <typename Element>
void Adopt(std::vector<Element*>& children, Element* child, bool containerCreated) {
    // Constructors get here through AddChild, so Create may run before the child's constructor has
    // returned.
    children.push_back(child);
    if (containerCreated) child->Create();
}

template <typename Element>
void CreateAll(const std::vector<Element*>& children) {
    // Each child appends itself, so the order of the vector is the order on the screen.
    for (Element* child : children) child->Create();
}

}  // namespace

MenuBar::MenuBar(GUIElement* parentForm) : Child(nullptr) {
    parent = parentForm;
    kind = "menubar";
}

MenuBar::~MenuBar() = default;

void MenuBar::AddChild(GUIElement* child) {
    Adopt(children, child, created);
}

// Children first, so the whole tree exists when the bar is attached.
void MenuBar::Create() {
    if (parent == nullptr || parent->hwnd == nullptr) return;
    menuHandle = CreateMenu();
    // Menu::Create gives up while the bar's handle is null, so menuHandle has to be made before
    // this.
    CreateAll(children);
    SetMenu(parent->hwnd, menuHandle);
    created = true;
    hwnd = AsElementHandle(menuHandle);
}

Menu::Menu(const std::string& label, MenuBar* bar) : Child(nullptr) {
    text = Widen(label);
    parent = bar;
    kind = "menu";
    // This comes last because a bar that already exists creates the menu at once, from the text
    // and parent set above.
    if (bar != nullptr) bar->AddChild(this);
}

Menu::~Menu() = default;

void Menu::AddChild(GUIElement* child) {
    Adopt(children, child, created);
}

void Menu::Create() {
    if (created) return;
    MenuBar* bar = dynamic_cast<MenuBar*>(parent);
    if (bar == nullptr || bar->menuHandle == nullptr) return;
    menuHandle = CreateMenu();
    CreateAll(children);
    AppendMenuW(bar->menuHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(menuHandle), text.c_str());
    hwnd = AsElementHandle(menuHandle);
    created = true;
}

// Items take their command identifier now, before any native menu exists.
SubMenu::SubMenu(GUIElement* parentElement, const std::string& label) : Child(nullptr) {
    parent = parentElement;
    text = Widen(label);
    itemFlags = 0;
    onCommand = nullptr;
    kind = "submenu";
    id = ++nextElementId;
    if (Menu* menu = dynamic_cast<Menu*>(parentElement)) {
        // Under a menu that already exists the item is created here, with its id and text in place
        // but before the caller can set itemFlags, checkable or checkState.
        menu->AddChild(this);
    } else if (SubMenu* item = dynamic_cast<SubMenu*>(parentElement)) {
        item->AddChild(this);
    }
}

SubMenu::~SubMenu() = default;

void SubMenu::AddChild(SubMenu* child) {
    Adopt(children, child, created);
}

void SubMenu::Create() {
    if (created) return;
    HMENU parentMenu = ParentMenuHandle();
    if (parentMenu == nullptr) return;
    // The children present now decide whether the item opens a popup or is a command. A command
    // carries id, which comes back in WM_COMMAND; a popup passes its handle in that place.
    if (!children.empty()) {
        popupHandle = CreatePopupMenu();
        CreateAll(children);
        AppendMenuW(parentMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(popupHandle), text.c_str());
    } else {
        AppendMenuW(parentMenu, itemFlags, id, text.empty() ? nullptr : text.c_str());
        if (checkable) CheckMenuItem(parentMenu, id, checkState ? MF_CHECKED : MF_UNCHECKED);
    }
    created = true;
    hwnd = AsElementHandle(popupHandle);
    // The item may have been disabled before it had a native counterpart. created must be set by
    // now, or SetEnabled would only store the value again.
    if (!enabled) SetEnabled(false);
}

// Replaces the base version, which would treat hwnd as a window.
void SubMenu::SetEnabled(bool value) {
    enabled = value;
    if (!created) return;
    EnableMenuItem(ParentMenuHandle(), id, MF_BYCOMMAND | (value ? MF_ENABLED : MF_GRAYED));
}

HMENU SubMenu::ParentMenuHandle() const {
    if (const Menu* menu = dynamic_cast<const Menu*>(parent)) return menu->menuHandle;
    if (const SubMenu* item = dynamic_cast<const SubMenu*>(parent)) return item->popupHandle;
    return nullptr;
}

void SubMenu::ApplyCheck() {
    HMENU parentMenu = ParentMenuHandle();
    if (parentMenu == nullptr) return;
    // MF_BYCOMMAND is zero, so id is taken as a command identifier and not as a position.
    CheckMenuItem(parentMenu, id, (checkState && checkable) ? MF_CHECKED : MF_UNCHECKED);
}

// Only a plain check mark counts: a greyed checked item reads as unchecked.
bool SubMenu::IsChecked() {
    HMENU parentMenu = ParentMenuHandle();
    if (created && parentMenu != nullptr) {
        // The native item wins over the field: a checkState changed by hand is lost here unless
        // ApplyCheck has carried it over. A greyed checked item gives MF_CHECKED | MF_GRAYED, 8 |
        // 1 = 9, which differs from 8.
        checkState = GetMenuState(parentMenu, id, MF_BYCOMMAND) == MF_CHECKED;
    }
    return checkState;
}

SubMenu* FindMenuItem(unsigned int id) {
    for (GUIElement* element : elementRegistry) {
        SubMenu* item = dynamic_cast<SubMenu*>(element);
        if (item != nullptr && item->id == id) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace Kestrix
