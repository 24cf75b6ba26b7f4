/*
 * Creates a GDI font lazily from the description's fields and owns it, so callers only borrow the
 * handle, which dies with the FontSpec.
 */
#include "kestrix/gui/font_spec.h"

#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

FontSpec::FontSpec() = default;

FontSpec::FontSpec(const std::string& narrowFace, int fontHeight)
    : face(Widen(narrowFace)), height(fontHeight) {}

FontSpec::~FontSpec() {
    if (handle != nullptr) {
        DeleteObject(handle);
    }
}

HFONT FontSpec::Handle() {
    // Fields changed after a successful creation have no effect; a failed one leaves null, so the
    // next call tries again.
    if (handle == nullptr) {
        handle =
            CreateFontW(height, 0, 0, 0, bold ? 700 : 400, italic, underline, FALSE,
                        DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                        fixedPitch ? FIXED_PITCH : DEFAULT_PITCH, face.c_str());
    }
    return handle;
}

}  // namespace Kestrix
