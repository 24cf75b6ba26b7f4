#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "kestrix/game/screen_scale.h"
#include "kestrix/game/sprite.h"
#include "kestrix/gui/controls.h"
#include "kestrix/gui/drawing.h"
#include "kestrix/gui/form.h"

namespace Kestrix {

// Whether a window is the one in front. Tests whose windows share a desktop
// with other test processes replace it, so that a deactivation is not taken
// for the player looking away whenever another process's window comes up.
typedef bool (*WindowInFrontSource)(HWND window);
extern WindowInFrontSource windowInFrontSource;
bool WindowIsInFront(HWND window);

// The two ways a full screen shows the picture: the largest whole zoom that
// fits, on black, or as tall as the screen.
enum class FullScreenWay { WholePixels = 0, FillHeight = 1 };

// How the window shows the game's picture.
struct ScreenMode {
    // The window's zoom, kept while the window is full screen.
    int zoom = 1;
    bool fullScreen = false;
    FullScreenWay way = FullScreenWay::WholePixels;
};

// A game window drawing an 800 x 640 picture: back buffer, key table,
// counters and a 20 ms tick. The window shows the picture zoomed by whole
// pixels, or full screen (ScreenScale).
class FormGames : public Form {
public:
    static constexpr int pictureWidth = 800;
    static constexpr int pictureHeight = 640;

    FormGames(HINSTANCE instance, const std::string& title);
    ~FormGames() override;

    RECT dirty = {0, 0, 0, 0};
    bool collectDirty = false;
    int level = 1;
    int lives = 3;
    int score = 0;
    HBITMAP background = nullptr;
    HBITMAP sceneSnapshot = nullptr;
    unsigned char keys[256] = {};
    bool singleKey = true;
    Timer* timer = nullptr;
    Drawing* windowDrawing = nullptr;
    Drawing* bufferDrawing = nullptr;

    virtual void Init() {}
    virtual void StartLevel();
    virtual void Start();
    virtual bool Stop();
    virtual void OnResize() {}
    // The player has turned away from the window: another window took the
    // activation, or the window was minimised.
    virtual void OnLookedAway() {}
    virtual void Tick() {}
    virtual bool OnChar(int) { return true; }
    virtual void OnKeyDown(int code);
    virtual void OnKeyUp(int code);
    virtual void OnCommand(GUIElement*) {}
    virtual void CloseOnEscape(int ignored, int key);
    virtual void OnMouseUp(int, int) {}
    virtual void OnMouseDown(int, int) {}
    // The composed sprites of the scene, bottom first: where they overlap,
    // a later one is drawn over an earlier one.
    virtual void ListComposedSprites(std::vector<Sprite*>&) {}

    // The zoom, the full screen or its way changed: by the player (through
    // the calls below, F11 or Alt+Enter), or by the system for a new DPI.
    virtual void OnScreenModeChanged(bool /*byPlayer*/) {}

    void HandlePaint() override;
    void HandleResize() override;
    void HandleDpiChanged(int dpi, const RECT& suggested) override;
    bool HandleSystemKey(int key, bool character, bool altHeld) override;
    void HandleMenuLoop(bool entering) override;
    void HandleDestroy() override;
    void HandleLostFocus() override;
    void HandleActivate() override;
    void HandleDeactivate() override;
    void HandleModalLoop(bool entering) override;

    // True while a menu of the window is open or the window is being moved
    // or sized: the game holds still meanwhile.
    bool Held() const { return modalLoops > 0; }
    // A deactivation this window saw while still in front, seen again: the
    // player has looked away once another window is in front and this one
    // is not active again.
    void CheckLookedAway();
    // The player has turned away: remembered until the window is activated
    // again, then OnLookedAway.
    void LookAway();
    // True from a look-away until the window is activated again or is shown
    // in front: what starts meanwhile, a new level say, can wait too.
    bool PlayerAway();

    void BeginFrame(bool erase);
    void EndFrame();
    // True between BeginFrame and EndFrame while the window has its
    // context: only then does drawing reach the screen as well as the buffer.
    bool FrameOpen() const;
    void DrawSprite(Sprite* sprite);
    void EraseSprite(Sprite* sprite);
    void FlushDirty();
    void SetBackground(HBITMAP picture);
    void TakeSceneSnapshot();
    // Copies a rectangle of the buffer into the scene snapshot, for scenery
    // drawn again after the snapshot was taken (the status line).
    void KeepInSceneSnapshot(int left, int top, int areaWidth, int areaHeight);
    void PaintRectangle(int left, int top, int width, int height, COLORREF colour);
    // Fills a rectangle of the buffer alone; ShowArea then copies it.
    void FillBufferRectangle(int left, int top, int width, int height, COLORREF colour);
    // Copies a rectangle of the buffer to the same place on the screen,
    // inside a frame.
    void ShowArea(int left, int top, int areaWidth, int areaHeight);
    void ShowBuffer();
    // ShowArea in a frame of its own when none is open: for drawing done
    // between two ticks.
    void ShowAreaNow(int left, int top, int areaWidth, int areaHeight);
    void PaintPicturePart(const RECT& source, HBITMAP picture, int x, int y);
    void PaintText(int x, int y, const std::string& text, COLORREF colour);
    void PaintTextBox(int width, int height, const std::string& text, COLORREF colour,
                      int alignment);

    // The onCommand the game gives its menu items: finds the game window
    // above the element and hands it the command.
    static void RouteCommand(GUIElement* element);

    // The size of the picture the game draws: the client area at zoom 1 in
    // a window, 800 x 640 otherwise.
    SIZE PictureSize();
    const ScreenMode& Mode() const { return screenMode; }
    // Sizes the window for the zoom, keeping it on its monitor's work area
    // (a full screen keeps it for when it ends).
    void SetWindowZoom(int zoom);
    void SetFullScreen(bool on);
    void SetFullScreenWay(FullScreenWay way);
    // Whether the whole window at that zoom, frame and menu included, fits
    // the work area of the monitor the window is on.
    bool ZoomFits(int zoom);
    // The zoom closest to the scale of the monitor the window is on, among
    // those that fit it (ChosenZoom).
    int ChosenWindowZoom();
    // The dots per inch of the monitor the window is on.
    int WindowDpi() const;

    // The one place the picture reaches the window through.
    ScreenScale screen{SIZE{pictureWidth, pictureHeight}};

private:
    struct SolidTools {
        COLORREF colour = 0;
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
    };

    // The window's context for the whole life of the window.
    HDC screenContext = nullptr;
    // Set when the first frame with a buffer ends: from then on the buffer
    // is kept, and a frame that finds the window without its picture copies
    // the buffer over.
    bool firstFrameEnded = false;
    // Modal loops of the system's entered and not yet left.
    int modalLoops = 0;
    // Set by a deactivation while the window was still in front.
    bool lookAwayUnsure = false;
    bool playerAway = false;
    SolidTools solidTools;
    ScreenMode screenMode;
    // Where the window stood, and its style, before it went full screen.
    RECT windowedPlace = {0, 0, 0, 0};
    LONG windowedStyle = 0;
    // The window's menu bar, kept while a full screen hides it.
    HMENU menuHandleKept = nullptr;
    // Set while the menu bar is shown in a full screen for Alt.
    bool menuShownInFullScreen = false;
    // Set while the system, not the player, changes the mode.
    bool systemChangesMode = false;
    // Filled by ListComposedSprites for each recomposition; kept to spare
    // an allocation a sprite.
    std::vector<Sprite*> composedSprites;

    const SolidTools& SolidToolsFor(COLORREF colour);
    void DeleteSolidTools();
    void FillOn(Drawing& surface, int left, int top, int width, int height, COLORREF colour);
    void ReleaseScreenContext();
    // Draws a rectangle of the buffer afresh: the scene snapshot, then every
    // composed sprite that reaches into it where it was last drawn, bottom
    // first; the sprite moving is drawn too when it is not listed.
    void Recompose(const RECT& area, const Sprite* moving);
    // Client size of the window, stored into width and height on the way.
    SIZE WindowSize();
    HBRUSH BorderBrush() const;
    // The screen's layout for the client area now and the mode, and the
    // whole window painted again.
    void LayOutScreen();
    // The outer size of a window whose client area is CLIENT, at the DPI.
    SIZE OuterSizeFor(SIZE client, int dpi) const;
};

// Stamps the three-pixel marker (green, white, red) into the top-left corner.
void StampMarker(Drawing& drawing);

// Keeps a frame of the game window open for the life of a scope: however the
// scope is left, the frame ends and drawing goes back to the buffer alone.
class FrameScope {
public:
    explicit FrameScope(FormGames& game, bool erase = false) : form(game) {
        form.BeginFrame(erase);
    }
    ~FrameScope() { form.EndFrame(); }

    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    FormGames& form;
};

}  // namespace Kestrix
