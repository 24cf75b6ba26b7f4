/*
 * Describes a form's menu as a tree in which a bar holds menus, a menu holds items and an item may
 * hold further items. The containers keep plain pointers and do not delete their children.
 */
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "kestrix/gui/controls.h"
#include "kestrix/gui/gui_element.h"

namespace Kestrix {

class Form;

class MenuBar : public Child {
public:
    explicit MenuBar(GUIElement* parentForm);
    ~MenuBar() override;

    std::vector<GUIElement*> children;
    HMENU menuHandle = nullptr;

    void AddChild(GUIElement* child);
    void Create() override;
};

class Menu : public Child {
public:
    Menu(const std::string& label, MenuBar* bar);
    ~Menu() override;

    std::vector<GUIElement*> children;
    HMENU menuHandle = nullptr;

    void AddChild(GUIElement* child);
    void Create() override;
};

class SubMenu : public Child, public CommandElement {
public:
    SubMenu(GUIElement* parentElement, const std::string& label);
    ~SubMenu() override;

    std::vector<SubMenu*> children;
    // Made only for an item that has children when it is created; null for a plain command.
    HMENU popupHandle = nullptr;
    unsigned int itemFlags = 0;
    bool checkable = false;
    // IsChecked refreshes this from the native item, and ApplyCheck writes it there.
    bool checkState = false;

    void AddChild(SubMenu* child);
    void Create() override;
    void SetEnabled(bool value) override;
    HMENU ParentMenuHandle() const;
    void ApplyCheck();
    bool IsChecked();
};

// The menu item of the identifier among all elements, or none.
SubMenu* FindMenuItem(unsigned int id);

}  // namespace Kestrix
