#pragma once
#include <windows.h>
#include <string>

namespace Kestrix {

// A font description that makes its font on first use and keeps it.
struct FontSpec {
    HFONT handle = nullptr;
    std::wstring face = L"System";
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;

    FontSpec();
    FontSpec(const std::string& narrowFace, int fontHeight);
    ~FontSpec();
    FontSpec(const FontSpec&) = delete;
    FontSpec& operator=(const FontSpec&) = delete;

    HFONT Handle();
};

}  // namespace Kestrix
