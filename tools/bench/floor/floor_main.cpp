// The floor the game is measured against: the least a program of this
// toolchain and these flags can do and still be a window like the game's.
// An 800 x 640 client area under a caption and a menu, a 20 ms timer, and per
// tick either nothing ("idle", the start screen's floor) or one 48 x 64 copy
// from a kept picture to the window ("copy", the floor of real play). The
// same copy made as the zoomed game makes it: "zoom2", twice as large into a
// 1600 x 1280 client area; "fullwhole", a borderless window over the screen
// with the copy at the largest whole zoom that fits, centred; "fullfill",
// the same with the copy as tall as the screen makes it, smoothed.
// scripts/bench starts it, reads its CPU from outside and ends it.
#include <windows.h>

#include <cstring>

namespace {

const int clientWidth = 800;
const int clientHeight = 640;
const int pieceWidth = 48;
const int pieceHeight = 64;
const UINT_PTR timerId = 1;

bool copying = false;
// Screen pixels a picture pixel takes, in 1/64 (64: one for one).
int scale64 = 64;
POINT origin = {0, 0};
bool smooth = false;
HDC pieceContext = nullptr;
HBITMAP piece = nullptr;
HGDIOBJ piecePrevious = nullptr;
int pieceX = 0;

// The piece is a DIB section in the screen's usual 32-bit format, as the
// game's kept pictures are, so the copy is a plain one.
void MakePiece() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pieceWidth;
    info.bmiHeader.biHeight = -pieceHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    piece = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits != nullptr) {
        std::memset(bits, 0x80, pieceWidth * pieceHeight * 4);
    }
    pieceContext = CreateCompatibleDC(nullptr);
    piecePrevious = SelectObject(pieceContext, piece);
}

void FreePiece() {
    if (pieceContext != nullptr) {
        SelectObject(pieceContext, piecePrevious);
        DeleteDC(pieceContext);
    }
    if (piece != nullptr) DeleteObject(piece);
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (copying) {
            // A step of 2 px as a walking sprite moves, so each copy is new.
            pieceX = (pieceX + 2) % (clientWidth - pieceWidth);
            HDC screen = GetDC(window);
            if (scale64 == 64) {
                BitBlt(screen, origin.x + pieceX, origin.y + 300, pieceWidth, pieceHeight,
                       pieceContext, 0, 0, SRCCOPY);
            } else {
                SetStretchBltMode(screen, smooth ? HALFTONE : COLORONCOLOR);
                StretchBlt(screen, origin.x + pieceX * scale64 / 64, origin.y + 300 * scale64 / 64,
                           pieceWidth * scale64 / 64, pieceHeight * scale64 / 64, pieceContext, 0,
                           0, pieceWidth, pieceHeight, SRCCOPY);
            }
            ReleaseDC(window, screen);
        }
        return 0;
    case WM_DESTROY:
        KillTimer(window, timerId);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    const auto has = [commandLine](const char* word) {
        return commandLine != nullptr && std::strstr(commandLine, word) != nullptr;
    };
    const bool zoom2 = has("zoom2");
    const bool fullScreen = has("fullwhole") || has("fullfill");
    copying = has("copy") || zoom2 || fullScreen;
    if (copying) MakePiece();
    const wchar_t* title = L"Velmoland floor idle";
    if (has("copy")) title = L"Velmoland floor copy";
    if (zoom2) title = L"Velmoland floor zoom2";
    if (has("fullwhole")) title = L"Velmoland floor fullwhole";
    if (has("fullfill")) title = L"Velmoland floor fullfill";

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"VelmolandFloor";
    RegisterClassW(&windowClass);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, L"Esci");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const int zoom = zoom2 ? 2 : 1;
    RECT frame = {0, 0, clientWidth * zoom, clientHeight * zoom};
    AdjustWindowRect(&frame, style, TRUE);
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    scale64 = 64 * zoom;
    if (fullScreen) {
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        style = WS_POPUP;
        DestroyMenu(bar);
        bar = nullptr;
        frame = {0, 0, screenWidth, screenHeight};
        left = 0;
        top = 0;
        if (has("fullfill")) {
            smooth = true;
            scale64 = screenHeight * 64 / clientHeight;
        } else {
            const int whole = screenWidth / clientWidth < screenHeight / clientHeight
                                  ? screenWidth / clientWidth
                                  : screenHeight / clientHeight;
            scale64 = 64 * (whole > 1 ? whole : 1);
        }
        origin = {(screenWidth - clientWidth * scale64 / 64) / 2,
                  (screenHeight - clientHeight * scale64 / 64) / 2};
    }
    HWND window =
        CreateWindowW(L"VelmolandFloor", title, style, left, top, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, bar, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    SetTimer(window, timerId, 20, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    FreePiece();
    return 0;
}
