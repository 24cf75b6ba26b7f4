/* Writes down every caption that a top-level window of another program
   wears while it runs, for the setup program's tests: a caption that ends
   in a space for a moment only is missed by anyone who looks now and then.
       caption_watch PREFIX STOPFILE
   Prints, as UTF-8, one line "<caption>|" each time a window's caption
   that begins with PREFIX is new or changes, until the file STOPFILE
   exists. Changes are seen as they happen through the system's
   accessibility events (a name change, a window made or shown), and the
   windows are also read every 5 ms, should those events not come. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdio.h>

static const WCHAR* prefix;
static WCHAR last[256];

static void Note(HWND window) {
    WCHAR caption[256];
    char bytes[1024];
    size_t length = lstrlenW(prefix);
    if (GetAncestor(window, GA_ROOT) != window) {
        return;
    }
    caption[0] = L'\0';
    GetWindowTextW(window, caption, 256);
    if (wcsncmp(caption, prefix, length) != 0 || lstrcmpW(caption, last) == 0) {
        return;
    }
    lstrcpyW(last, caption);
    if (WideCharToMultiByte(CP_UTF8, 0, caption, -1, bytes, sizeof bytes, NULL, NULL) > 0) {
        printf("%s|\n", bytes);
        fflush(stdout);
    }
}

static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                             DWORD thread, DWORD time) {
    (void)hook;
    (void)event;
    (void)child;
    (void)thread;
    (void)time;
    if (window != NULL && object == OBJID_WINDOW) {
        Note(window);
    }
}

static BOOL CALLBACK NoteWindow(HWND window, LPARAM unused) {
    (void)unused;
    Note(window);
    return TRUE;
}

int main(int argc, char** argv) {
    static WCHAR prefixText[256];
    static WCHAR stopFile[MAX_PATH];
    HWINEVENTHOOK hooks[2];
    MSG message;
    if (argc != 3) {
        fputs("usage: caption_watch PREFIX STOPFILE\n", stderr);
        return 2;
    }
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, prefixText, 256);
    MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, stopFile, MAX_PATH);
    prefix = prefixText;
    hooks[0] = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, NULL, OnEvent, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    hooks[1] = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, NULL, OnEvent, 0,
                               0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    SetTimer(NULL, 0, 5, NULL);
    while (GetFileAttributesW(stopFile) == INVALID_FILE_ATTRIBUTES &&
           GetMessageW(&message, NULL, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            EnumWindows(NoteWindow, 0);
        }
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hooks[0]);
    UnhookWinEvent(hooks[1]);
    return 0;
}
