#include "kestrix/game/form_games.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "kestrix/game/decimal_text.h"
#include "kestrix/gui/show_error.h"

namespace Kestrix {

bool WindowIsInFront(HWND window) {
    return GetForegroundWindow() == window;
}

WindowInFrontSource windowInFrontSource = WindowIsInFront;

namespace {

// The relays are installed on the game window itself, so the element they
// receive is always a FormGames.
FormGames* GameOf(GUIElement* element) {
    return static_cast<FormGames*>(element);
}

void RelayCreated(GUIElement* element, HWND) {
    GameOf(element)->Start();
}

bool RelayClosing(GUIElement* element) {
    return GameOf(element)->Stop();
}

void RelayResize(GUIElement* element) {
    FormGames* game = GameOf(element);
    if (game->hwnd != nullptr && IsIconic(game->hwnd)) {
        game->LookAway();
    }
    game->OnResize();
}

bool RelayChar(GUIElement* element, int ch) {
    return GameOf(element)->OnChar(ch);
}

void RelayKeyDown(GUIElement* element, int key) {
    GameOf(element)->OnKeyDown(key);
}

void RelayKeyUp(GUIElement* element, int key) {
    GameOf(element)->OnKeyUp(key);
}

void RelayLeftUp(GUIElement* element, HWND, int x, int y) {
    GameOf(element)->OnMouseUp(x, y);
}

void RelayLeftDown(GUIElement* element, HWND, int x, int y) {
    GameOf(element)->OnMouseDown(x, y);
}

void RelayTick(Timer* timer) {
    GameOf(timer->parent)->Tick();
}

bool IsKeyCode(int code) {
    return static_cast<unsigned int>(code) < 256;
}

void DeleteBitmap(HBITMAP& bitmap) {
    ReleasePicture(bitmap);
    bitmap = nullptr;
}

const POINT markerPixels[3] = {{0, 0}, {1, 0}, {2, 0}};
const COLORREF markerColours[3] = {0x00FF00, 0xFFFFFF, 0x0000FF};

// The window is read where it shows each marker pixel.
int MarkerPixelsMatching(Drawing& drawing, const ScreenScale* shownThrough) {
    if (drawing.dc == nullptr) {
        return 0;
    }
    int matching = 0;
    for (int i = 0; i < 3; ++i) {
        const POINT pixel = markerPixels[i];
        const COLORREF read = shownThrough != nullptr
                                  ? shownThrough->ShownPixel(drawing.dc, pixel.x, pixel.y)
                                  : GetPixel(drawing.dc, pixel.x, pixel.y);
        if (read == markerColours[i]) {
            ++matching;
        }
    }
    return matching;
}

// Anything drawn into the top-left corner may have covered the marker.
bool TouchesMarker(int left, int top) {
    return top == 0 && left < 3;
}

}  // namespace

void StampMarker(Drawing& drawing) {
    if (drawing.dc == nullptr) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        SetPixel(drawing.dc, markerPixels[i].x, markerPixels[i].y, markerColours[i]);
    }
}

FormGames::FormGames(HINSTANCE instance, const std::string& title) : Form(instance) {
    // Not created yet: this only chooses the class brush.
    SetBackColor(0);
    SetSize(800, 600);
    font = new FontSpec("Lucida Console", 16);
    minimizeBox = true;
    resizable = false;
    // The frames draw through the context taken when the window is made.
    ownContext = true;
    SetText(title);
    onCreated = RelayCreated;
    onClosing = RelayClosing;
    onResize = RelayResize;
    onChar = RelayChar;
    onKeyDown = RelayKeyDown;
    onKeyUp = RelayKeyUp;
    onLeftUp = RelayLeftUp;
    onLeftDown = RelayLeftDown;
    Create();
    if (created && hwnd != nullptr) {
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
    }
}

FormGames::~FormGames() {
    delete timer;
    timer = nullptr;
    if (hwnd != nullptr) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    created = false;
    ReleaseScreenContext();
    DeleteBitmap(background);
    DeleteBitmap(sceneSnapshot);
    DeleteSolidTools();
    delete font;
    font = nullptr;
    delete windowDrawing;
    windowDrawing = nullptr;
    delete bufferDrawing;
    bufferDrawing = nullptr;
}

void FormGames::StartLevel() {
    level = 1;
    lives = 3;
    score = 0;
}

void FormGames::Start() {
    windowDrawing = new Drawing(this);
    bufferDrawing = new Drawing(this);
    screenContext = GetDC(hwnd);
    timer = new Timer(this);
    timer->onTick = RelayTick;
    if (!timer->running) {
        timer->Start();
    }
}

bool FormGames::Stop() {
    UnregisterHotKeys();
    if (timer != nullptr && timer->running) {
        timer->Stop();
    }
    return true;
}

void FormGames::OnKeyDown(int code) {
    if (code == VK_TAB || code == VK_MENU || code == VK_LMENU || code == VK_RMENU) {
        Focus();
    }
    if (code == VK_F11) {
        SetFullScreen(!screenMode.fullScreen);
    }
    if (singleKey) {
        std::memset(keys, 0, sizeof keys);
    }
    if (IsKeyCode(code)) {
        keys[code] = 1;
    }
}

void FormGames::OnKeyUp(int code) {
    if (IsKeyCode(code)) {
        keys[code] = 0;
    }
}

void FormGames::CloseOnEscape(int, int key) {
    if (key == VK_ESCAPE) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        created = false;
    }
}

// The buffer holds the whole picture; a paint copies the part asked for.
void FormGames::HandlePaint() {
    if (created) {
        if (!firstFrameEnded) {
            const FrameScope firstFrame(*this);
        }
        PAINTSTRUCT paint;
        HDC target = BeginPaint(hwnd, &paint);
        if (target != nullptr && bufferDrawing != nullptr && bufferDrawing->dc != nullptr) {
            screen.Repaint(target, bufferDrawing->dc, paint.rcPaint, WindowSize(), BorderBrush());
        }
        EndPaint(hwnd, &paint);
    }
    Form::HandlePaint();
}

void FormGames::HandleDestroy() {
    ReleaseScreenContext();
    screen.ReleaseBlocks();
    Form::HandleDestroy();
}

void FormGames::ReleaseScreenContext() {
    if (screenContext != nullptr) {
        if (FrameOpen() && windowDrawing->dc == screenContext) {
            windowDrawing->dc = nullptr;
        }
        ReleaseDC(hwnd, screenContext);
        screenContext = nullptr;
    }
}

// A key released while another window has the focus never sends its key-up
// here, so without this the character would keep walking.
void FormGames::HandleLostFocus() {
    Form::HandleLostFocus();
    std::memset(keys, 0, sizeof keys);
}

// A form that is activated again while it was the active one is first
// deactivated too; only a window that is no longer in front has lost the
// player's eye.
//
// Another program's window that takes the activation may be in front only
// a moment after this window is told it lost it: such a deactivation is
// looked at again at the next tick (CheckLookedAway).
void FormGames::HandleDeactivate() {
    Form::HandleDeactivate();
    std::memset(keys, 0, sizeof keys);
    if (hwnd == nullptr) return;
    if (windowInFrontSource(hwnd)) {
        lookAwayUnsure = true;
    } else {
        lookAwayUnsure = false;
        LookAway();
    }
}

void FormGames::HandleActivate() {
    Form::HandleActivate();
    playerAway = false;
}

void FormGames::LookAway() {
    playerAway = true;
    OnLookedAway();
}

// A window minimised without losing the activation is not activated again
// when it is restored.
bool FormGames::PlayerAway() {
    if (playerAway && hwnd != nullptr && !IsIconic(hwnd) && windowInFrontSource(hwnd) &&
        GetActiveWindow() == hwnd) {
        playerAway = false;
    }
    return playerAway;
}

void FormGames::CheckLookedAway() {
    if (!lookAwayUnsure || hwnd == nullptr) return;
    if (GetActiveWindow() == hwnd) {
        lookAwayUnsure = false;
    } else if (!windowInFrontSource(hwnd)) {
        lookAwayUnsure = false;
        LookAway();
    }
}

// The keys held when a menu opens are released inside its loop, which keeps
// their key-ups.
void FormGames::HandleModalLoop(bool entering) {
    Form::HandleModalLoop(entering);
    if (entering) {
        modalLoops += 1;
        std::memset(keys, 0, sizeof keys);
    } else if (modalLoops > 0) {
        modalLoops -= 1;
    }
}

SIZE FormGames::WindowSize() {
    if (created && hwnd != nullptr) {
        RECT client;
        if (GetClientRect(hwnd, &client)) {
            width = client.right - client.left;
            height = client.bottom - client.top;
        }
    }
    return SIZE{width, height};
}

bool FormGames::FrameOpen() const {
    return windowDrawing != nullptr && windowDrawing->dc != nullptr;
}

void FormGames::ShowArea(int left, int top, int areaWidth, int areaHeight) {
    if (!FrameOpen() || bufferDrawing == nullptr) {
        return;
    }
    screen.Present(windowDrawing->dc, bufferDrawing->dc, left, top, areaWidth, areaHeight);
}

// A frame draws into the buffer and copies what changed to the window's
// context, obtained once at start; nothing in it waits for a paint.
void FormGames::BeginFrame(bool erase) {
    if (windowDrawing == nullptr || bufferDrawing == nullptr) {
        return;
    }
    windowDrawing->dc = screenContext;
    if (erase && screenContext != nullptr) {
        const SIZE size = WindowSize();
        const RECT all = {0, 0, size.cx, size.cy};
        FillRect(screenContext, &all, BorderBrush());
    }
    if (firstFrameEnded) {
        // One marker colour left on the screen means it still shows the
        // buffer; a buffer without the whole marker has nothing to repair.
        if (MarkerPixelsMatching(*windowDrawing, &screen) > 0 ||
            MarkerPixelsMatching(*bufferDrawing, nullptr) < 3) {
            return;
        }
        const SIZE size = WindowSize();
        screen.Repaint(screenContext, bufferDrawing->dc, RECT{0, 0, size.cx, size.cy}, size,
                       BorderBrush());
        return;
    }
    if (bufferDrawing->dc != nullptr) {
        bufferDrawing->Release();
    }
    bufferDrawing->dc = windowDrawing->CreateMemoryDC(PictureSize());
    bufferDrawing->ownsDC = true;
}

void FormGames::EndFrame() {
    if (windowDrawing == nullptr || bufferDrawing == nullptr) {
        return;
    }
    if (bufferDrawing->dc != nullptr) {
        firstFrameEnded = true;
    }
    // Outside a frame drawing reaches the buffer alone.
    windowDrawing->dc = nullptr;
}

void FormGames::ShowAreaNow(int left, int top, int areaWidth, int areaHeight) {
    if (FrameOpen()) {
        ShowArea(left, top, areaWidth, areaHeight);
        return;
    }
    const FrameScope frame(*this);
    ShowArea(left, top, areaWidth, areaHeight);
}

void FormGames::ShowBuffer() {
    const SIZE size = PictureSize();
    ShowArea(0, 0, size.cx, size.cy);
}

void FormGames::DrawSprite(Sprite* sprite) {
    if (bufferDrawing == nullptr) {
        return;
    }
    // Any position is a real one, (-1, -1) too: only the drawn state says
    // whether there is an old place to copy.
    const bool wasDrawn = sprite->drawn;
    const int x = sprite->x;
    const int y = sprite->y;
    const int w = sprite->width;
    const int h = sprite->height;
    const int px = wasDrawn ? sprite->lastX : x;
    const int py = wasDrawn ? sprite->lastY : y;
    const int left = std::min(px, x);
    const int top = std::min(py, y);
    const int unionWidth = std::max(px, x) - left + w;
    const int unionHeight = std::max(py, y) - top + h;
    // A far jump would otherwise copy everything between the two places.
    const bool apart = unionWidth > 2 * w + 10;
    if (sprite->composed) {
        sprite->lastX = x;
        sprite->lastY = y;
        sprite->drawnFrame = sprite->frame;
        sprite->drawn = true;
        if (apart) {
            Recompose(RECT{px, py, px + w, py + h}, sprite);
            Recompose(RECT{x, y, x + w, y + h}, sprite);
        } else {
            Recompose(RECT{left, top, left + unionWidth, top + unionHeight}, sprite);
        }
    } else {
        sprite->Draw(*bufferDrawing);
    }
    if (TouchesMarker(left, top)) {
        StampMarker(*bufferDrawing);
    }
    if (collectDirty) {
        dirty.left = std::min<LONG>(dirty.left, left);
        dirty.top = std::min<LONG>(dirty.top, top);
        dirty.right = std::max<LONG>(dirty.right, left + unionWidth);
        dirty.bottom = std::max<LONG>(dirty.bottom, top + unionHeight);
        return;
    }
    if (apart) {
        ShowArea(px, py, w, h);
        ShowArea(x, y, w, h);
    } else {
        ShowArea(left, top, unionWidth, unionHeight);
    }
}

// A composed sprite leaves the place it was drawn on, which may lie
// elsewhere than where it now stands.
void FormGames::EraseSprite(Sprite* sprite) {
    if (bufferDrawing == nullptr) {
        return;
    }
    const bool place = sprite->composed && sprite->drawn;
    const int x = place ? sprite->lastX : sprite->x;
    const int y = place ? sprite->lastY : sprite->y;
    const int w = sprite->width;
    const int h = sprite->height;
    if (sprite->composed) {
        sprite->drawn = false;
        sprite->lastX = -1;
        sprite->lastY = -1;
        if (place) {
            Recompose(RECT{x, y, x + w, y + h}, nullptr);
        }
    } else {
        sprite->Erase(*bufferDrawing);
    }
    if (TouchesMarker(x, y)) {
        StampMarker(*bufferDrawing);
    }
    ShowArea(x, y, w, h);
}

void FormGames::Recompose(const RECT& area, const Sprite* moving) {
    Drawing& buffer = *bufferDrawing;
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    buffer.DrawBitmapPart(area.left, area.top, areaWidth, areaHeight, sceneSnapshot, area.left,
                          area.top);
    composedSprites.clear();
    ListComposedSprites(composedSprites);
    // Only the sprites that reach into the rectangle are drawn again; a clip
    // is needed only when one of them also reaches out of it.
    bool movingListed = moving == nullptr;
    bool reachesOut = false;
    size_t kept = 0;
    for (Sprite* sprite : composedSprites) {
        if (sprite == nullptr || !sprite->drawn) {
            continue;
        }
        movingListed = movingListed || sprite == moving;
        const RECT place = {sprite->lastX, sprite->lastY, sprite->lastX + sprite->width,
                            sprite->lastY + sprite->height};
        RECT common;
        if (!IntersectRect(&common, &place, &area)) {
            continue;
        }
        reachesOut = reachesOut || !EqualRect(&common, &place);
        composedSprites[kept++] = sprite;
    }
    composedSprites.resize(kept);
    if (reachesOut) {
        buffer.ClipTo(area.left, area.top, areaWidth, areaHeight);
    }
    for (const Sprite* sprite : composedSprites) {
        sprite->DrawFrameAt(buffer, sprite->lastX, sprite->lastY, sprite->drawnFrame);
    }
    if (!movingListed) {
        moving->DrawFrameAt(buffer, moving->lastX, moving->lastY, moving->drawnFrame);
    }
    if (reachesOut) {
        buffer.Unclip();
    }
}

void FormGames::FlushDirty() {
    if (!collectDirty) {
        return;
    }
    ShowArea(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
    collectDirty = false;
}

void FormGames::SetBackground(HBITMAP picture) {
    // Read before any other call can overwrite it.
    const DWORD errorCode = GetLastError();
    background = picture;
    if (picture == nullptr) {
        ShowError("Errore caricamento immagine - codice errore: " + DecimalText(errorCode),
                  "Errore");
    }
    if (bufferDrawing == nullptr) {
        return;
    }
    bufferDrawing->DrawBitmapAtOrigin(background);
    StampMarker(*bufferDrawing);
    BITMAP shape = {};
    if (background != nullptr && GetObjectW(background, sizeof shape, &shape) != 0) {
        ShowArea(0, 0, shape.bmWidth, shape.bmHeight);
    }
    // The marker reaches the window even beside a missing picture.
    ShowArea(0, 0, 3, 1);
}

void FormGames::KeepInSceneSnapshot(int left, int top, int areaWidth, int areaHeight) {
    if (bufferDrawing != nullptr && sceneSnapshot != nullptr) {
        bufferDrawing->CopyAreaInto(sceneSnapshot, left, top, areaWidth, areaHeight);
    }
}

void FormGames::TakeSceneSnapshot() {
    if (bufferDrawing != nullptr) {
        const SIZE size = PictureSize();
        bufferDrawing->CopyRegionInto(sceneSnapshot, 0, 0, size.cx, size.cy);
    }
}

// One pen and brush are kept, for the last colour filled: play fills only
// the status line's black, the start screen alternates slowly.
const FormGames::SolidTools& FormGames::SolidToolsFor(COLORREF colour) {
    if (solidTools.pen == nullptr || solidTools.colour != colour) {
        DeleteSolidTools();
        solidTools = {colour, CreatePen(PS_SOLID, 1, colour), CreateSolidBrush(colour)};
    }
    return solidTools;
}

void FormGames::DeleteSolidTools() {
    if (solidTools.pen != nullptr) {
        DeleteObject(solidTools.pen);
    }
    if (solidTools.brush != nullptr) {
        DeleteObject(solidTools.brush);
    }
    solidTools = SolidTools{};
}

// What is painted "on buffer and window alike" is painted into the buffer and
// shown from there, so that it reaches the window the one way every copy
// does, zoomed as the rest.
void FormGames::PaintRectangle(int left, int top, int width, int height, COLORREF colour) {
    FillBufferRectangle(left, top, width, height, colour);
    ShowArea(left, top, width, height);
}

void FormGames::FillBufferRectangle(int left, int top, int width, int height, COLORREF colour) {
    if (bufferDrawing != nullptr) {
        FillOn(*bufferDrawing, left, top, width, height, colour);
    }
}

void FormGames::FillOn(Drawing& surface, int left, int top, int width, int height,
                       COLORREF colour) {
    const SolidTools& tools = SolidToolsFor(colour);
    surface.FillRectangle(tools.pen, tools.brush, left, top, width, height);
    if (TouchesMarker(left, top)) {
        StampMarker(surface);
    }
}

void FormGames::PaintPicturePart(const RECT& source, HBITMAP picture, int x, int y) {
    if (bufferDrawing == nullptr) {
        return;
    }
    const int partWidth = source.right - source.left;
    const int partHeight = source.bottom - source.top;
    bufferDrawing->DrawBitmapPart(x, y, partWidth, partHeight, picture, source.left, source.top);
    if (TouchesMarker(x, y)) {
        StampMarker(*bufferDrawing);
    }
    ShowArea(x, y, partWidth, partHeight);
}

void FormGames::PaintText(int x, int y, const std::string& text, COLORREF colour) {
    if (bufferDrawing == nullptr) {
        return;
    }
    bufferDrawing->DrawString(x, y, 0, 0, text, colour, font, AlignLeft);
    if (TouchesMarker(x, y)) {
        StampMarker(*bufferDrawing);
    }
    const SIZE extent = bufferDrawing->TextExtent(text, font);
    ShowArea(x, y, extent.cx, extent.cy);
}

void FormGames::PaintTextBox(int width, int height, const std::string& text, COLORREF colour,
                             int alignment) {
    if (bufferDrawing == nullptr) {
        return;
    }
    bufferDrawing->DrawString(2, 2, width, height, text, colour, font, alignment);
    ShowArea(2, 2, width, height);
}

void FormGames::RouteCommand(GUIElement* element) {
    for (GUIElement* ancestor = element != nullptr ? element->parent : nullptr; ancestor != nullptr;
         ancestor = ancestor->parent) {
        if (FormGames* game = dynamic_cast<FormGames*>(ancestor)) {
            game->OnCommand(element);
            return;
        }
    }
}

}  // namespace Kestrix
