#include "kestrix/gui/form_name_player.h"

namespace Kestrix {

// Written only when the player confirms a name in the dialog.
std::string playerName;

namespace {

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

}  // namespace Kestrix
