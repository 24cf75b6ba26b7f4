#pragma once
#include <windows.h>
#include <string>

#include "kestrix/gui/gui_element.h"

namespace Kestrix {

class Drawing;

// A second base of the elements that raise commands.
class CommandElement {
public:
    virtual ~CommandElement() = default;
    ElementCallback onCommand = nullptr;
};

class Button : public Child, public CommandElement {
public:
    Button(GUIElement* parentElement, const std::string& caption);
    ~Button() override;

    bool ownerDrawn = false;
    HBITMAP enabledBitmap = nullptr;
    HBITMAP disabledBitmap = nullptr;
    HICON enabledIcon = nullptr;
    HICON disabledIcon = nullptr;

    void Create() override;
    // Draws the image left of the text; returns the room it took.
    virtual int DrawImage(Drawing& drawing, const RECT& itemRect, bool pressed);
    // Paints an owner-drawn button from WM_DRAWITEM.
    void PaintOwnerDrawn(const DRAWITEMSTRUCT& item);
};

class Label : public Child {
public:
    Label(GUIElement* parentElement, const std::string& caption);
    ~Label() override;

    bool border = false;
    bool alignRight = false;
    bool alignCenter = false;

    void Create() override;
};

class TextBox : public Child {
public:
    TextBox(GUIElement* parentElement, const std::string& content);
    ~TextBox() override;

    int maxLength = -1;
    bool multiline = false;
    bool horizontalScroll = false;
    bool verticalScroll = false;
    bool readOnly = false;
    bool digitsOnly = false;
    bool password = false;
    bool lowerCase = false;
    bool upperCase = false;
    bool alignRight = false;
    bool alignCenter = false;
    bool border = true;
    bool wordWrap = false;

    void Create() override;
    DWORD StyleBits() const;
    void ApplyStyle();
};

typedef void (*TickCallback)(class Timer* timer);

// How a running timer asks the system for a finer timer resolution and gives
// it back (timeBeginPeriod and timeEndPeriod by default); tests count them.
typedef unsigned int (*TimerPeriodCall)(unsigned int milliseconds);
extern TimerPeriodCall beginTimerPeriod;
extern TimerPeriodCall endTimerPeriod;

// A periodic timer; its WM_TIMER messages arrive at the parent form.
class Timer : public Child {
public:
    explicit Timer(GUIElement* parentElement);
    ~Timer() override;

    bool running = false;
    int interval = 20;
    TickCallback onTick = nullptr;
    // Whether this timer holds a 1 ms timer resolution, to be given back once.
    bool periodHeld = false;

    void Create() override;
    void Start();
    void Stop();
};

}  // namespace Kestrix
