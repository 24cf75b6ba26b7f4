// The resources linked into Velmoland.exe, read back from the built program
// loaded as a data file: the two sounds, the icon, the version record and the
// manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads two bytes low byte first, as the resource formats here store them: 0x44 0xAC gives 0xAC44,
// or 44100. An offset past the end gives 0 instead of reading outside the vector, so a truncated
// record shows up as a failed expectation or a zero length, which the walkers below stop at.
uint16_t Read16(const Bytes& bytes, size_t offset) {
    return offset + 2 <= bytes.size()
               ? static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8))
               : 0;
}

uint32_t Read32(const Bytes& bytes, size_t offset) {
    // The low half comes first: 80 BB 00 00 gives 0xBB80, or 48000. Each half checks its own
    // bounds.
    return static_cast<uint32_t>(Read16(bytes, offset)) |
           (static_cast<uint32_t>(Read16(bytes, offset + 2)) << 16);
}

std::wstring ProgramFromEnvironment() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"VELMOLAND_EXE", path, MAX_PATH);
    // Zero means the variable is unset or empty. A value too long for the buffer returns the size
    // it needs, which is at least MAX_PATH, and the buffer then holds nothing usable.
    if (length == 0 || length >= MAX_PATH) return L"";
    // A path of the Linux side reaches the program through Wine's drive for "/".
    return path[0] == L'/' ? L"Z:" + std::wstring(path) : std::wstring(path);
}

// VELMOLAND_EXE when set; otherwise Velmoland.exe in the nearest folder above
// this test program (the build puts tests in build/tests/<folder>/ and the
// game in build/).
std::wstring ProgramPath() {
    const std::wstring fromEnvironment = ProgramFromEnvironment();
    if (!fromEnvironment.empty()) return fromEnvironment;
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A path cut to fit returns the full buffer size, so a length of MAX_PATH counts as failure
    // too.
    if (length == 0 || length >= MAX_PATH) return L"";
    std::wstring folder(self, length);
    // The first pass strips the file name, so five passes look in the test program's own folder
    // and up to four above it. From build\tests\app the third pass reaches build. A path with no
    // separator left ends the search early.
    for (int level = 0; level < 5; ++level) {
        const size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) break;
        folder.resize(slash);
        const std::wstring candidate = folder + L"\\Velmoland.exe";
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    }
    return L"";
}

class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = ProgramPath();
        ASSERT_FALSE(path.empty()) << "Velmoland.exe not found: build it or set VELMOLAND_EXE";
        // Loaded as data, the program's code does not run and its imports are not resolved. The
        // handle serves only for looking up resources.
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << "cannot load the program as data, error " << GetLastError();
    }

    // GoogleTest calls this even when an assertion in SetUp failed, so the handle may still be
    // null here.
    void TearDown() override {
        if (module != nullptr) FreeLibrary(module);
    }

    // Finds a resource by name and type and copies its bytes, so the result does not depend on the
    // module staying loaded. A missing resource gives an empty vector, which the tests report
    // themselves. Memory from LoadResource belongs to the module and is not freed here.
    Bytes Resource(LPCWSTR name, LPCWSTR type) const {
        HRSRC found = FindResourceW(module, name, type);
        if (found == nullptr) return {};
        HGLOBAL loaded = LoadResource(module, found);
        const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
        if (data == nullptr) return {};
        return Bytes(data, data + SizeofResource(module, found));
    }

    // Owned by the fixture. GoogleTest builds a new fixture for each test, so each one loads and
    // frees the program again.
    HMODULE module = nullptr;
};

// What ReadWave takes from the two chunks. The data size is the one the chunk header declares, and
// fields stay zero when their chunk is not found.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataSize = 0;
};

// The format and data chunks of a RIFF WAVE file, walking its chunks.
bool ReadWave(const Bytes& wave, WaveFormat& format) {
    // The RIFF header takes 12 bytes: the tag, a 4-byte size that is not checked here, and the
    // form type at offset 8.
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 ||
        std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    bool haveData = false;
    // Here chunk is the offset of a chunk header, a 4-byte tag and a 4-byte size, with the
    // contents 8 bytes further on. The condition keeps the whole header inside the file.
    for (size_t chunk = 12; chunk + 8 <= wave.size();) {
        const uint32_t size = Read32(wave, chunk + 4);
        // Sixteen bytes is the basic format record. A shorter chunk would let the read of the bits
        // per sample, 14 bytes into the contents, run into the next chunk.
        if (std::memcmp(wave.data() + chunk, "fmt ", 4) == 0 && size >= 16) {
            format.formatTag = Read16(wave, chunk + 8);
            format.channels = Read16(wave, chunk + 10);
            format.sampleRate = Read32(wave, chunk + 12);
            format.byteRate = Read32(wave, chunk + 16);
            format.bitsPerSample = Read16(wave, chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(wave.data() + chunk, "data", 4) == 0) {
            format.dataSize = size;
            // A data chunk counts only when the file holds all the bytes it declares, so a cut-off
            // sound makes ReadWave return false.
            haveData = chunk + 8 + size <= wave.size();
        }
        // Chunks start on even offsets, and the padding byte is not part of the stored size: a
        // chunk of 5 bytes takes 8 + 5 + 1 = 14.
        chunk += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

TEST_F(ProgramResources, SoundsAreStereo16BitWavesOfTheirRateAndSize) {
    struct Case {
        const char* name;
        int id;
        uint32_t sampleRate;
        // Inclusive bounds in bytes for the whole resource, headers included: 15360 to 19456 for
        // the coin.
        size_t smallest;
        size_t largest;
    };
    const Case cases[] = {
        {"coin", IDW_COIN, 44100, 15 * 1024, 19 * 1024},
        {"life lost", IDW_LIFE_LOST, 48000, 140 * 1024, 152 * 1024},
    };
    for (const Case& sound : cases) {
        SCOPED_TRACE(sound.name);
        const Bytes wave = Resource(MAKEINTRESOURCEW(sound.id), L"WAVE");
        ASSERT_FALSE(wave.empty()) << "no WAVE resource " << sound.id;
        EXPECT_GE(wave.size(), sound.smallest);
        EXPECT_LE(wave.size(), sound.largest);
        WaveFormat format;
        ASSERT_TRUE(ReadWave(wave, format));
        EXPECT_EQ(format.formatTag, 1) << "not PCM";
        EXPECT_EQ(format.channels, 2);
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.sampleRate, sound.sampleRate);
        // Two channels of two bytes make 4 bytes per sample frame, so 44100 Hz needs 176400 bytes
        // a second and 48000 Hz needs 192000.
        EXPECT_EQ(format.byteRate, sound.sampleRate * 4);
        EXPECT_GT(format.dataSize, 0u);
    }
}

// The pixels (0xAARRGGBB, top row first) of an icon made from one image of
// the icon group, as Windows draws it at SIZE; empty when it cannot be made.
std::vector<uint32_t> IconPixels(Bytes image, int size) {
    // The call takes a non-const pointer, which the by-value image provides. TRUE asks for an icon
    // rather than a cursor, and 0x00030000 is the format version Windows expects here.
    HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                          0x00030000, size, size, LR_DEFAULTCOLOR);
    if (icon == nullptr) return {};
    ICONINFO info{};
    std::vector<uint32_t> pixels;
    // GetIconInfo hands out new colour and mask bitmaps that the caller must delete, apart from
    // the icon itself.
    if (GetIconInfo(icon, &info)) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size;
        // A negative height asks for rows from the top down; a positive one would deliver the
        // image upside down.
        format.bmiHeader.biHeight = -size;
        format.bmiHeader.biPlanes = 1;
        // At 32 bits each pixel fills one uint32_t and rows need no padding, so size * size
        // elements hold the image exactly.
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        pixels.resize(static_cast<size_t>(size) * size);
        HDC screen = GetDC(nullptr);
        // GetDIBits returns the number of rows copied. Anything short of all of them empties the
        // result, which the caller's size check then catches.
        if (GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS) !=
            size)
            pixels.clear();
        ReleaseDC(nullptr, screen);
        if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return pixels;
}

// Reads the group's directory first, then draws each image through IconPixels, and last compares
// the drawn pixels between sizes. The later steps index into the earlier results, so the checks
// they rest on are assertions that end the test.
TEST_F(ProgramResources, IconGroupHoldsASharpImageForEverySizeWindowsAsksFor) {
    const Bytes group =
        Resource(MAKEINTRESOURCEW(IDI_VELMOLAND), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u) << "no icon group " << IDI_VELMOLAND;
    const int count = Read16(group, 4);
    // A 6-byte header, with the count at offset 4, is followed by 14 bytes per image: eight images
    // make 118 bytes. This also keeps the entry reads below in range.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::map<int, int> imageIdOfSize;
    for (int i = 0; i < count; ++i) {
        const size_t entry = 6 + 14 * static_cast<size_t>(i);
        // The width is a single byte, which cannot hold 256, so that size is stored as 0.
        const int size = group[entry] == 0 ? 256 : group[entry];
        EXPECT_EQ(group[entry + 1], group[entry]) << "icons are square";
        // The last two bytes of an entry are the resource id of its image; for the first entry
        // they lie at offset 18.
        imageIdOfSize[size] = Read16(group, entry + 12);
    }
    std::vector<int> sizes;
    // The map iterates in ascending order of size, so the comparison does not depend on the order
    // of the entries in the group.
    for (const auto& [size, id] : imageIdOfSize) sizes.push_back(size);
    ASSERT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));

    std::map<int, std::vector<uint32_t>> pixelsOfSize;
    for (const auto& [size, id] : imageIdOfSize) {
        SCOPED_TRACE(size);
        const Bytes image = Resource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
        ASSERT_GE(image.size(), 16u);
        if (size == 256) {
            EXPECT_EQ(std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8), 0) << "stored as PNG";
        } else {
            // An image not stored as PNG starts with a BITMAPINFOHEADER, whose bit count lies at
            // offset 14. The 16 bytes asserted above cover this read and the PNG signature.
            EXPECT_EQ(Read16(image, 14), 32) << "32-bit colour with alpha";
        }
        pixelsOfSize[size] = IconPixels(image, size);
        ASSERT_EQ(pixelsOfSize[size].size(), static_cast<size_t>(size) * size) << "no icon made";
    }

    // Sharp: the sizes that are a whole multiple of a drawing are it
    // enlarged pixel by pixel, and no size has a colour that neither
    // drawing has, as a blend of two would.
    const auto at = [&pixelsOfSize](int size, int x, int y) {
        // Rows lie one after another: x 5, y 2 at size 48 is element 2 * 48 + 5 = 101.
        return pixelsOfSize[size][static_cast<size_t>(y) * size + x];
    };
    struct Enlarged {
        int size;
        int drawing;
    };
    for (const Enlarged& enlarged : {Enlarged{48, 16}, Enlarged{64, 32}, Enlarged{256, 32}}) {
        SCOPED_TRACE(enlarged.size);
        // The factors are 3, 2 and 8. Integer division maps a block of pixels back to one: at
        // factor 3, columns 0 to 2 all compare with column 0 of the drawing.
        const int scale = enlarged.size / enlarged.drawing;
        int differing = 0;
        for (int y = 0; y < enlarged.size; ++y)
            for (int x = 0; x < enlarged.size; ++x)
                if (at(enlarged.size, x, y) != at(enlarged.drawing, x / scale, y / scale))
                    ++differing;
        EXPECT_EQ(differing, 0) << "pixels that are not the " << enlarged.drawing
                                << " px drawing times " << scale;
    }
    // Colours are compared with their alpha, so a half-transparent edge pixel counts as new unless
    // a drawing has that exact value. For 20, 24 and 40 px this is the only check of the pixels.
    std::map<uint32_t, bool> drawn;
    for (int size : {16, 32})
        for (uint32_t pixel : pixelsOfSize[size]) drawn[pixel] = true;
    for (const auto& [size, pixels] : pixelsOfSize) {
        int blended = 0;
        for (uint32_t pixel : pixels) blended += drawn.count(pixel) == 0 ? 1 : 0;
        EXPECT_EQ(blended, 0) << size << " px has colours neither drawing has";
    }
}

// Every string of a version record by its key, and its fixed part.
void ReadVersionNode(const Bytes& record, size_t start,
                     std::map<std::wstring, std::wstring>& strings, VS_FIXEDFILEINFO& fixed) {
    // Values and children start on 4-byte boundaries: 38 becomes 40, and 40 stays.
    auto align = [](size_t offset) { return (offset + 3) & ~size_t(3); };
    // A node starts with three 16-bit words, its length, value length and type, and its key
    // follows at once as zero-terminated UTF-16.
    const size_t length = Read16(record, start);
    const size_t valueLength = Read16(record, start + 2);
    const bool text = Read16(record, start + 4) == 1;
    const size_t end = start + length;
    // Reads past the end give 0, so a truncated header is turned away here as well.
    if (length < 6 || end > record.size()) return;
    std::wstring key;
    size_t cursor = start + 6;
    for (; cursor + 2 <= end && Read16(record, cursor) != 0; cursor += 2)
        key += static_cast<wchar_t>(Read16(record, cursor));
    // Steps over the key's terminator and the padding. In the root node the 15 characters of
    // VS_VERSION_INFO end at offset 36, so the fixed part starts at align(38) = 40.
    cursor = align(cursor + 2);
    const size_t valueBytes = text ? valueLength * 2 : valueLength;
    if (key == L"VS_VERSION_INFO" && valueBytes >= sizeof fixed && cursor + sizeof fixed <= end)
        std::memcpy(&fixed, record.data() + cursor, sizeof fixed);
    if (text && valueLength > 0) {
        std::wstring value;
        for (size_t i = 0; i < valueLength && Read16(record, cursor + 2 * i) != 0; ++i)
            value += static_cast<wchar_t>(Read16(record, cursor + 2 * i));
        // Keys are stored without the path of their parents, so a key met twice keeps the later
        // value.
        strings[key] = value;
    }
    // Children follow the value and have the same layout, so one function reads every depth. A
    // plain string leaves no room for a child header and ends the recursion.
    for (cursor = align(cursor + valueBytes); cursor + 6 <= end;) {
        const size_t childLength = Read16(record, cursor);
        // A zero length would leave the cursor where it is and repeat the loop forever.
        if (childLength == 0) break;
        ReadVersionNode(record, cursor, strings, fixed);
        cursor = align(cursor + childLength);
    }
}

TEST_F(ProgramResources, VersionRecordSays1200AndTheMakersTexts) {
    const Bytes record = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));  // RT_VERSION
    ASSERT_FALSE(record.empty()) << "no version record";
    std::map<std::wstring, std::wstring> strings;
    VS_FIXEDFILEINFO fixed{};
    ReadVersionNode(record, 0, strings, fixed);
    // The structure starts zeroed, so the signature also shows that the fixed part was found and
    // copied.
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // The high word is the major and the low word the minor number, 1 and 2; the LS half holds the
    // last two, making 1.2.0.0.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0u);
    const std::map<std::wstring, std::wstring> expected = {
        {L"CompanyName", L"Velmo Games"},
        {L"FileDescription", L"Velmoland"},
        {L"FileVersion", L"1.2.0.0"},
        {L"InternalName", L"Velmoland"},
        {L"LegalCopyright", L"Copyright (C) 2026 Velmo Games"},
        {L"OriginalFilename", L"Velmoland.exe"},
        {L"ProductName", L"Velmoland"},
        {L"ProductVersion", L"1.2.0.0"},
    };
    // Indexing adds an empty string for an absent key, so a missing entry fails with its name.
    // Further keys in the record are not an error.
    for (const auto& entry : expected) EXPECT_EQ(strings[entry.first], entry.second) << entry.first;
}

TEST_F(ProgramResources, ManifestAsksForTheInvokersLevelWithoutUiAccess) {
    const Bytes manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    // The manifest is searched as plain text, so the attributes must be written exactly so, double
    // quotes included.
    const std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(text.find("requestedExecutionLevel"), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(text.find("uiAccess=\"false\""), std::string::npos);
}

// Read as the system reads it: the activation context made from the
// program's manifest names the four systems, and declares the awareness of
// each monitor's DPI, version 2 first and the older one after it.
TEST_F(ProgramResources, ManifestDeclaresWindowsSevenToElevenAndPerMonitorDpi) {
    // The request keeps only a pointer to this string, so it must live until the second context is
    // made from the same request.
    const std::wstring path = ProgramPath();
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    // Without this flag the resource name below would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    // Zeroed and aligned, because it is read through a structure pointer below.
    alignas(8) unsigned char buffer[512] = {};
    SIZE_T needed = 0;
    const BOOL queried =
        QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer,
                     sizeof buffer, &needed);
    // The answer is already in the buffer, so the context is released before the assertions that
    // can leave the test.
    ReleaseActCtx(context);
    ASSERT_TRUE(queried) << "error " << GetLastError();
    const auto* information =
        reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(buffer);
    ASSERT_GE(needed, sizeof(DWORD));
    const GUID systems[] = {
        {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},  // 7
        {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},  // 8
        {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},  // 8.1
        {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},  // 10, 11
    };
    EXPECT_EQ(information->ElementCount, 4u);
    // Newer systems give each element a field more (the highest version
    // tested), so the ids are looked for in the bytes rather than read at
    // the places of one layout.
    ASSERT_LE(needed, sizeof buffer);
    for (const GUID& system : systems) {
        bool found = false;
        // Starts behind the element count and tries every byte offset at which a whole GUID still
        // fits in the bytes returned.
        for (SIZE_T at = sizeof(DWORD); at + sizeof system <= needed && !found; ++at) {
            found = std::memcmp(buffer + at, &system, sizeof system) == 0;
        }
        EXPECT_TRUE(found) << "a system is missing: " << std::hex << system.Data1;
    }

    context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    } settings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const auto& setting : settings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        // Expectations rather than assertions, so a failed setting still lets the loop finish and
        // the context be released. The 64 counts characters, and the zeroed value compares as
        // empty after a failed query.
        EXPECT_TRUE(
            QueryActCtxSettingsW(0, context, setting.space, setting.name, value, 64, &written))
            << "error " << GetLastError();
        EXPECT_EQ(std::wstring(value), setting.value);
    }
    ReleaseActCtx(context);
}

}  // namespace
