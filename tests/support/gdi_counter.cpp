#include "tests/support/gdi_counter.h"

#include <windows.h>
#include <winternl.h>

namespace {

// Wine answers GetGuiResources with 0 and ERROR_CALL_NOT_IMPLEMENTED, but it
// keeps the process's GDI handle table where Windows did, behind
// PEB->GdiSharedHandleTable (offset 0x94 in a 32-bit PEB). The table has one
// 24-byte entry per handle, indexed by the low word of the handle:
//   bytes  0-7   kernel address of the object (0 once freed or never used)
//   bytes  8-11  owner
//   bytes 12-13  high word of the handle; bit 0x80 marks a stock object
//   byte  14     object type (0x10 brush, 0x0a font, ...); 0 when free
//   byte  15     flags
//   bytes 16-23  user data
// Found by creating 100 brushes: exactly 100 entries gained a type, and lost
// it again when the brushes were deleted.
const int kTableEntries = 65536;
const int kEntrySize = 24;
const int kPebHandleTableOffset = 0x94;
const int kUniqueOffset = 12;
const int kTypeOffset = 14;
const unsigned char kStockBit = 0x80;

// The PEB's address as the system reports it. Read from the TEB instead
// (NtCurrentTeb, fs:[0x18]), an optimising GCC takes the segment read for an
// index past an empty array and warns.
const unsigned char* ProcessEnvironmentBlock() {
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return nullptr;
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
    if (query == nullptr) return nullptr;
    PROCESS_BASIC_INFORMATION basic = {};
    if (query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0) {
        return nullptr;
    }
    return reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
}

int CountFromHandleTable() {
    const unsigned char* peb = ProcessEnvironmentBlock();
    if (peb == nullptr) return -1;
    const unsigned char* table =
        *reinterpret_cast<const unsigned char* const*>(peb + kPebHandleTableOffset);
    if (table == nullptr) return -1;
    int live = 0;
    for (int index = 0; index < kTableEntries; ++index) {
        const unsigned char* entry = table + index * kEntrySize;
        if (entry[kTypeOffset] != 0 && (entry[kUniqueOffset] & kStockBit) == 0) ++live;
    }
    return live;
}

}  // namespace

int CountGdiObjects() {
    SetLastError(0);
    const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0) return static_cast<int>(count);
    if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) return CountFromHandleTable();
    return 0;
}
