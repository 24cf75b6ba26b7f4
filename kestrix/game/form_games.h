#pragma once
#include <windows.h>
#include <string>
#include <vector>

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

// A fixed 800 x 640 game window: back buffer, key table, counters and a
// 20 ms tick.
class FormGames : public Form {
public:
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

    void HandlePaint() override;
    void HandleDestroy() override;
    void HandleLostFocus() override;
    void HandleDeactivate() override;
    void HandleModalLoop(bool entering) override;

    // True while a menu of the window is open or the window is being moved
    // or sized: the game holds still meanwhile.
    bool Held() const { return modalLoops > 0; }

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
    SolidTools solidTools;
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
};

// Stamps the three-pixel marker (green, white, red) into the top-left corner.
void StampMarker(Drawing& drawing);

}  // namespace Kestrix
