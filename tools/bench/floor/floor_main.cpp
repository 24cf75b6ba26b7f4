// The floor the game is measured against: the least a program of this
// toolchain and these flags can do and still be a window like the game's.
// An 800 x 640 client area under a caption and a menu, a 20 ms timer, and per
// tick either nothing ("idle", the start screen's floor) or one 48 x 64 copy
// from a kept picture to the window ("copy", the floor of real play).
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
            BitBlt(screen, pieceX, 300, pieceWidth, pieceHeight, pieceContext, 0, 0, SRCCOPY);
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
    copying = commandLine != nullptr && std::strstr(commandLine, "copy") != nullptr;
    if (copying) MakePiece();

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

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&frame, style, TRUE);
    HWND window = CreateWindowW(L"VelmolandFloor",
                                copying ? L"Velmoland floor copy" : L"Velmoland floor idle", style,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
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
