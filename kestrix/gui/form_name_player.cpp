#include "kestrix/gui/form_name_player.h"

#include <algorithm>
#include <initializer_list>

namespace Kestrix {

// Written only when the player confirms a name in the dialog.
std::string playerName;

namespace {

// The margin the dialog's controls keep from its edges, and their height.
const int resultMargin = 5;
const int minimumRow = 25;

// A control's rectangle in the client coordinates of its parent.
RECT PlaceInParent(HWND control, HWND parentWindow) {
    RECT place = {0, 0, 0, 0};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The size of one line of text in the font a control draws with (the
// system's font when it was given none).
SIZE TextSizeIn(HWND control, const std::wstring& text) {
    SIZE size = {0, 0};
    // A context of our own: a window's would stay in the system's cache.
    HDC context = CreateCompatibleDC(nullptr);
    if (context == nullptr) return size;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (font == nullptr) font = GetStockObject(SYSTEM_FONT);
    HGDIOBJ previous = SelectObject(context, font);
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(context, &metrics)) size.cy = std::max(size.cy, metrics.tmHeight);
    SelectObject(context, previous);
    DeleteDC(context);
    return size;
}

FormNamePlayer* AsDialog(GUIElement* element) {
    return static_cast<FormNamePlayer*>(element);
}

void RelayCreated(GUIElement* element, HWND) {
    AsDialog(element)->BuildControls();
}

bool RelayClosing(GUIElement* element) {
    return AsDialog(element)->ReleaseOwner();
}

void RelayResized(GUIElement* element) {
    AsDialog(element)->OnResized();
}

void RelayKeyDown(GUIElement* element, int key) {
    AsDialog(element)->OnKeyPressed(key);
}

void RelayKeyUp(GUIElement* element, int key) {
    AsDialog(element)->OnKeyReleased(key);
}

// Shared by the dialog and its name box, so Enter confirms from either.
bool RelayChar(GUIElement* element, int ch) {
    FormNamePlayer* target = nullptr;
    if (dynamic_cast<TextBox*>(element) != nullptr) {
        target = dynamic_cast<FormNamePlayer*>(element->parent);
    } else {
        target = dynamic_cast<FormNamePlayer*>(element);
    }
    return target != nullptr ? target->CheckEnter(ch) : true;
}

void RelayButton(GUIElement* button) {
    if (FormNamePlayer* dialog = dynamic_cast<FormNamePlayer*>(button->parent)) {
        dialog->OnButton(button);
    }
}

}  // namespace

FormNamePlayer::FormNamePlayer(Form* ownerForm, HINSTANCE instance, const std::string& captionText)
    : Form(instance, true) {
    prompt.clear();
    topmost = false;
    owner = ownerForm;
    if (owner != nullptr) {
        owner->SetEnabled(false);
        owner->companion = this;
    }
    SetSize(250, 150);
    SetText(captionText);
    minimizeBox = false;
    resizable = false;
    onCreated = RelayCreated;
    onClosing = RelayClosing;
    onResize = RelayResized;
    onChar = RelayChar;
    onKeyDown = RelayKeyDown;
    onKeyUp = RelayKeyUp;
    Create();
}

FormNamePlayer::~FormNamePlayer() {
    // Closed while this is still a whole dialog, so its closing hook frees the
    // owner, and before the controls go, so their windows never outlive them.
    if (created && hwnd != nullptr) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        created = false;
        DestroyWindow(hwnd);
    }
    delete nameBox;
    delete promptLabel;
    delete okButton;
    delete resultLabel;
}

// Runs inside the window's creation, so ClientWidth is still the stored outer width.
void FormNamePlayer::BuildControls() {
    const int formWidth = ClientWidth();

    promptLabel = new Label(this, prompt);
    promptLabel->SetSize(formWidth - 10, 25);
    promptLabel->SetPosition(5, 5);
    promptLabel->Create();

    nameBox = new TextBox(this, "");
    nameBox->SetSize(formWidth / 2 - 10, 25);
    nameBox->SetPosition(5, 35);
    nameBox->maxLength = 10;
    nameBox->lowerCase = false;
    nameBox->upperCase = true;
    nameBox->ApplyStyle();
    nameBox->onChar = RelayChar;
    nameBox->Create();
    nameBox->Focus();

    okButton = new Button(this, "OK");
    okButton->SetSize(80, 25);
    okButton->SetPosition(formWidth / 2 + 5, 35);
    okButton->onCommand = RelayButton;
    okButton->Create();
}

bool FormNamePlayer::ReleaseOwner() {
    UnregisterHotKeys();
    if (owner != nullptr) {
        owner->companion = nullptr;
        owner->SetEnabled(true);
    }
    return true;
}

bool FormNamePlayer::CheckEnter(int ch) {
    if (ch != VK_RETURN) return true;
    OnButton(okButton);
    return false;
}

void FormNamePlayer::OnButton(GUIElement* button) {
    if (button == nullptr || okButton == nullptr || button->id != okButton->id) return;
    const std::string name = nameBox->GetTextNarrow();
    if (name.empty()) return;
    playerName = name;
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    created = false;
}

void FormNamePlayer::SetPrompt(const std::string& value) {
    prompt = value;
    if (created && promptLabel != nullptr) promptLabel->SetText(prompt);
}

void FormNamePlayer::SetResult(const std::wstring& value) {
    result = value;
    if (!created || hwnd == nullptr) return;
    if (resultLabel == nullptr) {
        resultLabel = new Label(this, "");
        resultLabel->SetPosition(resultMargin, resultMargin);
        resultLabel->Create();
    }
    resultLabel->SetText(result);
    PlaceResultLine();
}

// Measured in the font the label really draws with, so the line fits at any
// size of the system's fonts.
void FormNamePlayer::PlaceResultLine() {
    const SIZE text = TextSizeIn(resultLabel->hwnd, result);
    const int row = std::max(minimumRow, static_cast<int>(text.cy) + 4);
    const int shift = row - resultRow;
    resultRow = row;
    for (GUIElement* control :
         {static_cast<GUIElement*>(promptLabel), static_cast<GUIElement*>(nameBox),
          static_cast<GUIElement*>(okButton)}) {
        if (control != nullptr && control->hwnd != nullptr) {
            const RECT place = PlaceInParent(control->hwnd, hwnd);
            control->SetPosition(place.left, place.top + shift);
        }
    }
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    int lowest = 0;
    for (GUIElement* control :
         {static_cast<GUIElement*>(nameBox), static_cast<GUIElement*>(okButton)}) {
        if (control != nullptr && control->hwnd != nullptr) {
            lowest = std::max(lowest, static_cast<int>(PlaceInParent(control->hwnd, hwnd).bottom));
        }
    }
    const int needWidth =
        std::max(static_cast<int>(client.right), static_cast<int>(text.cx) + 2 * resultMargin + 4);
    const int needHeight = std::max(static_cast<int>(client.bottom), lowest + resultMargin);
    // Sized without SetSize, which would give the label a tooltip window.
    resultLabel->width = needWidth - 2 * resultMargin;
    resultLabel->height = row;
    SetWindowPos(resultLabel->hwnd, nullptr, 0, 0, resultLabel->width, resultLabel->height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (needWidth > client.right || needHeight > client.bottom) {
        RECT outer = {0, 0, 0, 0};
        GetWindowRect(hwnd, &outer);
        const int outerWidth = outer.right - outer.left + needWidth - client.right;
        const int outerHeight = outer.bottom - outer.top + needHeight - client.bottom;
        SetWindowPos(hwnd, nullptr, 0, 0, outerWidth, outerHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        width = outerWidth;
        height = outerHeight;
    }
}

}  // namespace Kestrix
