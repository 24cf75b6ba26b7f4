#pragma once
#include <windows.h>
#include <string>

#include "kestrix/gui/controls.h"
#include "kestrix/gui/form.h"

namespace Kestrix {

// The small dialog that asks for the player's name at game over.
class FormNamePlayer : public Form {
public:
    FormNamePlayer(Form* ownerForm, HINSTANCE instance, const std::string& captionText);
    ~FormNamePlayer() override;

    Form* owner = nullptr;
    TextBox* nameBox = nullptr;
    Label* promptLabel = nullptr;
    Button* okButton = nullptr;
    std::string prompt;
    // The line above the prompt that tells the result about to be stored;
    // made by SetResult.
    Label* resultLabel = nullptr;
    std::wstring result;

    virtual void BuildControls();
    virtual bool ReleaseOwner();
    virtual void OnResized() {}
    virtual bool CheckEnter(int ch);
    virtual void OnKeyPressed(int) {}
    virtual void OnKeyReleased(int) {}
    virtual void OnButton(GUIElement* button);

    void SetPrompt(const std::string& value);
    // Sizes and places the controls, and the dialog around them, for their
    // texts in their font at the window's DPI: the longest name fits whole.
    void LayOutControls();

    // Shows the line above the others, one line of the label's font high,
    // moving the others down and widening the dialog as far as it needs.
    void SetResult(const std::wstring& value);

private:
    // How far the result line has moved the other controls down.
    int resultRow = 0;
    void PlaceResultLine();
};

// The last name confirmed in the dialog; empty until then.
extern std::string playerName;

}  // namespace Kestrix
