#include "icon_sizes.h"

namespace AssetGen {

namespace {

enum class Fit {
    Enlarged,    // the drawing times a whole number
    Centred,     // the drawing as it is, with an even margin
    OneAndHalf,  // every other pixel doubled
};

struct IconSize {
    int size;
    int drawing;  // 16 or 32: which drawing of the face
    Fit fit;
};

// clang-format off
constexpr IconSize iconSizes[] = {
    {16,  16, Fit::Enlarged},    // small icons at 100 %
    {20,  16, Fit::Centred},     // small icons at 125 %
    {24,  16, Fit::OneAndHalf},  // small icons at 150 %
    {32,  32, Fit::Enlarged},    // large icons at 100 %, small ones at 200 %
    {40,  32, Fit::Centred},     // large icons at 125 %
    {48,  16, Fit::Enlarged},    // Explorer's medium icons, large icons at 150 %
    {64,  32, Fit::Enlarged},    // large icons at 200 %
    {256, 32, Fit::Enlarged},    // Explorer's extra large icons, Settings, Start
};
// clang-format on

Canvas Fitted(const Canvas& drawing, int size, Fit fit) {
    Canvas image(size, size);
    const int from = drawing.Width();
    switch (fit) {
    case Fit::Enlarged:
        image.Blit(drawing, 0, 0, from, from, 0, 0, size / from);
        break;
    case Fit::Centred:
        image.Blit(drawing, 0, 0, from, from, (size - from) / 2, (size - from) / 2);
        break;
    case Fit::OneAndHalf:
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.Set(x, y, drawing.Get(x * 2 / 3, y * 2 / 3));
        break;
    }
    return image;
}

}  // namespace

std::vector<Canvas> IconSizes(const Canvas& face16, const Canvas& face32) {
    std::vector<Canvas> images;
    for (const IconSize& entry : iconSizes)
        images.push_back(Fitted(entry.drawing == 16 ? face16 : face32, entry.size, entry.fit));
    return images;
}

}  // namespace AssetGen
