#pragma once

namespace Velmo {

// The maker's notice line: the window title after the product name, and the
// red line on the start screen.
inline constexpr const char* makerNotice = "(C) 2026 Velmo Games";
// The maker's home page, opened by the "&Home" menu item. A fixed address:
// nothing from outside the program ever reaches the shell.
inline constexpr const char* homePageAddress = "https://velmoland.example.org/";
// The product name, first part of the window title.
inline constexpr const char* productName = "Velmoland";

}  // namespace Velmo
