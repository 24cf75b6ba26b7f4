/*
 * Builds trees of menu bars, menus and items and compares them with the native menus through Win32
 * queries. Elements made before the bar is created are only linked to their parents; creating the
 * bar then builds the native tree in one go. Once that has happened, a new element attaches itself
 * while it is constructed. The last test covers elements that have no native parent to attach to.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kestrix/gui/menus.h"
#include "tests/support/window_fixture.h"

using Kestrix::Menu;
using Kestrix::MenuBar;
using Kestrix::SubMenu;
using VelmoTest::MakeForm;

namespace {

// The buffer holds 63 characters and the terminator, so longer texts are cut. It is zeroed, so a
// failed call gives an empty string.
std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

// For an id the menu does not have, GetMenuState returns a value with every bit set, so a missing
// item reads as both checked and grey.
UINT StateOf(const SubMenu& item) {
    return GetMenuState(item.ParentMenuHandle(), item.id, MF_BYCOMMAND);
}

// The game's own menu shape, with a cascading item and an item without text.
class MenuTree : public ::testing::Test {
protected:
    // Parents are made before their children, which take them as constructor arguments. The
    // joystick item gets its check here, before anything native exists, so creation has to carry
    // it over.
    void SetUp() override {
        form = MakeForm();
        bar = std::make_unique<MenuBar>(form.get());
        file = std::make_unique<Menu>("&File", bar.get());
        quit = std::make_unique<SubMenu>(file.get(), "&Esci");
        options = std::make_unique<Menu>("&Opzioni", bar.get());
        joystick = std::make_unique<SubMenu>(options.get(), "&Abilita Joystick");
        joystick->checkable = true;
        joystick->checkState = true;
        more = std::make_unique<SubMenu>(options.get(), "&Altro");
        nested = std::make_unique<SubMenu>(more.get(), "&Interno");
        blank = std::make_unique<SubMenu>(options.get(), "");
    }

    // Members are destroyed in reverse order, so children go before their parents and the form
    // goes last. Keep parents declared first.
    std::unique_ptr<Kestrix::Form> form;
    std::unique_ptr<MenuBar> bar;
    std::unique_ptr<Menu> file;
    std::unique_ptr<SubMenu> quit;
    std::unique_ptr<Menu> options;
    std::unique_ptr<SubMenu> joystick;
    std::unique_ptr<SubMenu> more;
    std::unique_ptr<SubMenu> nested;
    std::unique_ptr<SubMenu> blank;
};

TEST_F(MenuTree, NothingNativeUntilTheBarIsCreatedThenTheWholeTreeInOrder) {
    // Identifiers exist from construction, in construction order.
    EXPECT_EQ(joystick->id, quit->id + 1);
    EXPECT_EQ(nested->id, more->id + 1);
    // Bars and menus draw no id from the counter: options was made between quit and joystick, yet
    // those two have adjacent ids.
    EXPECT_EQ(bar->id, 0u);
    EXPECT_EQ(file->id, 0u);
    EXPECT_FALSE(file->created);
    EXPECT_EQ(GetMenu(form->hwnd), nullptr);

    bar->Create();
    ASSERT_TRUE(bar->created);
    EXPECT_EQ(GetMenu(form->hwnd), bar->menuHandle);
    // For bars, menus and cascading items hwnd holds a menu handle in disguise. It is not a window
    // and must not be passed to window functions.
    EXPECT_EQ(bar->hwnd, reinterpret_cast<HWND>(bar->menuHandle));
    ASSERT_EQ(GetMenuItemCount(bar->menuHandle), 2);
    EXPECT_EQ(ItemText(bar->menuHandle, 0), L"&File");
    EXPECT_EQ(GetSubMenu(bar->menuHandle, 0), file->menuHandle);
    EXPECT_EQ(GetSubMenu(bar->menuHandle, 1), options->menuHandle);
    EXPECT_EQ(file->hwnd, reinterpret_cast<HWND>(file->menuHandle));

    HMENU optionsMenu = options->menuHandle;
    ASSERT_EQ(GetMenuItemCount(optionsMenu), 3);
    // Works for plain items only. For an item that opens a popup GetMenuItemID returns -1, so the
    // cascading one is checked through GetSubMenu instead.
    EXPECT_EQ(GetMenuItemID(optionsMenu, 0), joystick->id);
    EXPECT_EQ(ItemText(optionsMenu, 0), L"&Abilita Joystick");
    EXPECT_EQ(StateOf(*joystick), static_cast<UINT>(MF_CHECKED)) << "checked from the start";
    EXPECT_TRUE(joystick->IsChecked());

    // The cascading item holds its own popup; a plain item holds no handle.
    EXPECT_EQ(GetSubMenu(optionsMenu, 1), more->popupHandle);
    EXPECT_EQ(more->hwnd, reinterpret_cast<HWND>(more->popupHandle));
    EXPECT_EQ(GetMenuItemID(more->popupHandle, 0), nested->id);
    EXPECT_EQ(quit->hwnd, nullptr);

    EXPECT_EQ(GetMenuItemID(optionsMenu, 2), blank->id);
    // Without a buffer the call returns the text's length, so 0 means the item is present but has
    // no text.
    EXPECT_EQ(GetMenuStringW(optionsMenu, 2, nullptr, 0, MF_BYPOSITION), 0);
}

TEST_F(MenuTree, ElementsAddedAfterCreationAppearAtOnceAtTheEnd) {
    bar->Create();
    SubMenu late(file.get(), "&Tardi");
    ASSERT_EQ(GetMenuItemCount(file->menuHandle), 2);
    EXPECT_EQ(GetMenuItemID(file->menuHandle, 1), late.id);
    EXPECT_TRUE(late.created);

    Menu help("&?", bar.get());
    // The bar is native already, so help got its handle in its constructor and this item finds a
    // parent to join at once.
    SubMenu home(&help, "&Home");
    EXPECT_TRUE(help.created);
    ASSERT_EQ(GetMenuItemCount(bar->menuHandle), 3);
    EXPECT_EQ(GetSubMenu(bar->menuHandle, 2), help.menuHandle);
    EXPECT_EQ(GetMenuItemID(help.menuHandle, 0), home.id);
}

TEST_F(MenuTree, GreyingBeforeAndAfterCreationAndACheckedGreyItemReadsUnchecked) {
    // With no native item yet, the call can only record the wish, and creation has to apply it.
    quit->SetEnabled(false);
    EXPECT_FALSE(quit->created);
    bar->Create();
    EXPECT_EQ(StateOf(*quit) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

    quit->SetEnabled(true);
    EXPECT_EQ(StateOf(*quit) & MF_GRAYED, 0u);

    joystick->SetEnabled(false);
    EXPECT_EQ(StateOf(*joystick), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
    // The native item keeps its tick while grey, yet the toolkit reports it as unchecked. Native
    // state and checkState may thus differ for a disabled item.
    EXPECT_FALSE(joystick->IsChecked());
    EXPECT_FALSE(joystick->checkState);
}

TEST_F(MenuTree, ApplyCheckShowsTheStateOnlyForCheckableItems) {
    bar->Create();
    quit->checkState = true;
    // While checkable is false the set checkState stays without effect on the native menu. The
    // same call after checkable is set shows the tick.
    quit->ApplyCheck();
    EXPECT_EQ(StateOf(*quit) & MF_CHECKED, 0u);
    quit->checkable = true;
    quit->ApplyCheck();
    EXPECT_EQ(StateOf(*quit) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    quit->checkState = false;
    quit->ApplyCheck();
    EXPECT_FALSE(quit->IsChecked());
}

TEST(MenuWithoutHome, StaysUncreatedAndTheRestStillWorks) {
    // The form is never created, so the bar has no window to sit on, and the menu in turn has no
    // native bar. Each Create has to give up quietly.
    auto form = std::make_unique<Kestrix::Form>(GetModuleHandleW(nullptr));
    MenuBar bar(form.get());
    Menu menu("&File", &bar);
    bar.Create();
    EXPECT_FALSE(bar.created) << "a bar whose form has no window";
    menu.Create();
    EXPECT_FALSE(menu.created);

    Menu loose("&Sciolto", nullptr);
    loose.Create();
    EXPECT_FALSE(loose.created);
    SubMenu orphan(nullptr, "&Orfano");
    orphan.Create();
    EXPECT_FALSE(orphan.created);
    EXPECT_EQ(orphan.ParentMenuHandle(), nullptr);
    orphan.checkState = true;
    EXPECT_TRUE(orphan.IsChecked()) << "an uncreated item keeps its own state";
}

}  // namespace
