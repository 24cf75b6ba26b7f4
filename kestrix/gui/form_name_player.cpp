#include "kestrix/gui/form_name_player.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "kestrix/gui/dpi.h"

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

// Runs inside the window's creation; LayOutControls then sizes everything
// for the text and the DPI.
void FormNamePlayer::BuildControls() {
    promptLabel = new Label(this, prompt);
    promptLabel->Create();

    nameBox = new TextBox(this, "");
    nameBox->maxLength = 10;
    nameBox->lowerCase = false;
    nameBox->upperCase = true;
    nameBox->ApplyStyle();
    nameBox->onChar = RelayChar;
    nameBox->Create();
    nameBox->Focus();

    okButton = new Button(this, "OK");
    okButton->onCommand = RelayButton;
    okButton->Create();
    LayOutControls();
}

namespace {

// What a text is wide and a line high in the font the dialog's controls
// draw with (the system font, unless they were given another).
class TextMeasure {
public:
    explicit TextMeasure(HWND control)
        : window(control), dc(GetDC(control)), previous(nullptr), metrics() {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
        if (font == nullptr) font = GetStockObject(SYSTEM_FONT);
        if (dc != nullptr) {
            previous = SelectObject(dc, font);
            GetTextMetricsW(dc, &metrics);
        }
    }
    ~TextMeasure() {
        if (dc != nullptr) {
            if (previous != nullptr) SelectObject(dc, previous);
            ReleaseDC(window, dc);
        }
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int Width(const std::wstring& text) const {
        SIZE extent = {0, 0};
        if (dc != nullptr) {
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        }
        return extent.cx;
    }
    int LineHeight() const { return metrics.tmHeight + metrics.tmExternalLeading; }

private:
    HWND window;
    HDC dc;
    HGDIOBJ previous;
    TEXTMETRICW metrics;
};

// The widest name the box takes: ten of the widest capital.
const wchar_t* const widestName = L"WWWWWWWWWW";

}  // namespace

// Rows from the top: the label rows, then the name box with OK beside it;
// every length is the font's (the text's own width, the line's height) or
// the old 96-DPI layout scaled to the DPI, whichever is larger. The dialog
// is sized around them, never smaller than its old 250 x 150 scaled.
void FormNamePlayer::LayOutControls() {
    if (hwnd == nullptr || promptLabel == nullptr || nameBox == nullptr || okButton == nullptr) {
        return;
    }
    const int dpi = WindowDpi(hwnd);
    const int margin = Scaled(5, dpi);
    const int gap = Scaled(10, dpi);
    const TextMeasure measure(nameBox->hwnd);
    const int rowHeight = std::max(Scaled(25, dpi), measure.LineHeight() + Scaled(9, dpi));
    const LRESULT margins = SendMessageW(nameBox->hwnd, EM_GETMARGINS, 0, 0);
    // The box's own margins, its sunken edge and room for the caret.
    const int boxChrome =
        LOWORD(margins) + HIWORD(margins) + 2 * GetSystemMetrics(SM_CXEDGE) + 2 * Scaled(4, dpi);
    const int boxWidth = std::max(Scaled(115, dpi), measure.Width(widestName) + boxChrome);
    const int buttonWidth = std::max(Scaled(80, dpi), measure.Width(L"OK") + Scaled(20, dpi));

    const std::vector<Label*> labelRows = {promptLabel};
    int rowWidth = boxWidth + gap + buttonWidth;
    for (Label* row : labelRows) {
        rowWidth = std::max(rowWidth, measure.Width(row->GetText()) + Scaled(4, dpi));
    }
    rowWidth = std::max(rowWidth, Scaled(240, dpi));
    int top = margin;
    for (Label* row : labelRows) {
        row->SetPosition(margin, top);
        row->SetSize(rowWidth, rowHeight);
        top += rowHeight + margin;
    }
    nameBox->SetPosition(margin, top);
    nameBox->SetSize(boxWidth, rowHeight);
    okButton->SetPosition(margin + boxWidth + gap, top);
    okButton->SetSize(buttonWidth, rowHeight);
    top += rowHeight + margin;

    RECT outer = {0, 0, rowWidth + 2 * margin, top + margin};
    WindowRectForDpi(outer, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), false,
                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), dpi);
    width = std::max<int>(outer.right - outer.left, Scaled(250, dpi));
    height = std::max<int>(outer.bottom - outer.top, Scaled(150, dpi));
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The rows above start afresh: the result line goes above them again.
    if (resultLabel != nullptr && resultLabel->hwnd != nullptr) {
        resultRow = 0;
        PlaceResultLine();
    }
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
    if (promptLabel != nullptr && promptLabel->created) {
        promptLabel->SetText(prompt);
        LayOutControls();
    }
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
