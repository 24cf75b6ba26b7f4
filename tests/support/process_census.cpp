/*
 * Counts by enumeration: Windows calls back for the calling thread's windows, and those callbacks
 * add to one ProcessCensus handed through LPARAM, while the heaps are walked separately
 * afterwards.
 */
#include "tests/support/process_census.h"

#include <windows.h>

namespace VelmoTest {

namespace {

// A menu counts as itself plus its submenus, recursively: a bar with two plain drop-downs gives 3.
// Items without a submenu yield null and add 0.
int MenusUnder(HMENU menu) {
    if (!menu || !IsMenu(menu)) {
        return 0;
    }
    int count = 1;
    const int items = GetMenuItemCount(menu);
    for (int item = 0; item < items; ++item) {
        count += MenusUnder(GetSubMenu(menu, item));
    }
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM census) {
    ++reinterpret_cast<ProcessCensus*>(census)->windows;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM census) {
    ProcessCensus* counts = reinterpret_cast<ProcessCensus*>(census);
    ++counts->windows;
    // This enumeration reaches grandchildren by itself, so CountChild must not recurse.
    EnumChildWindows(window, CountChild, census);
    counts->menus += MenusUnder(GetMenu(window));
    return TRUE;
}

// The C runtime may keep a heap of its own beside the process heap.
long long HeapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    long long bytes = 0;
    // GetProcessHeaps can report more heaps than the array holds.
    for (DWORD index = 0; index < count && index < 64; ++index) {
        if (!HeapLock(heaps[index])) {
            continue;
        }
        // A zeroed entry makes HeapWalk start at the first block.
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[index], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                bytes += entry.cbData;
            }
        }
        HeapUnlock(heaps[index]);
    }
    return bytes;
}

}  // namespace

ProcessCensus TakeProcessCensus() {
    ProcessCensus census;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&census));
    census.heapBytes = HeapBytesInUse();
    return census;
}

}  // namespace VelmoTest
