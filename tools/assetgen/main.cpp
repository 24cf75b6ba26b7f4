// Regenerates every picture, sound and the icon of the game, the tables of
// picture checksums, sizes and digests the game verifies against and the
// setup program's pictures, into the given repository root.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "art.h"
#include "bmp_file.h"
#include "checksum_table.h"
#include "digest_table.h"
#include "icon_file.h"
#include "sounds.h"

using namespace AssetGen;

namespace {

struct Picture {
    const char* fileName;
    Canvas canvas;
    bool palettised;  // full pictures fit 256 colours; sprites keep exact colours
};

// A full picture has nothing to see through: pure black there is a pixel left unpainted.
bool FullyPainted(const Picture& picture) {
    if (!picture.palettised) return true;
    for (int y = 0; y < picture.canvas.Height(); ++y)
        for (int x = 0; x < picture.canvas.Width(); ++x)
            if (picture.canvas.Get(x, y) == kClear) {
                std::fprintf(stderr, "assetgen: %s leaves (%d, %d) unpainted\n", picture.fileName,
                             x, y);
                return false;
            }
    return true;
}

// The picture's file, or nothing when it cannot be encoded; clears ok when
// it is not right.
Bytes Encoded(const Picture& picture, bool& ok) {
    ok = FullyPainted(picture) && ok;
    Bytes bytes = picture.palettised ? EncodeBmp8(picture.canvas) : EncodeBmp24(picture.canvas);
    if (bytes.empty())
        std::fprintf(stderr, "assetgen: %s uses more than 256 colours\n", picture.fileName);
    return bytes;
}

bool Write(const std::string& path, const Bytes& bytes) {
    if (bytes.empty() || !WriteFile(path, bytes)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : ".";
    const Cast cast{PlayerSheet(), CoinPicture(), BeeSheet()};

    // In the order of the game's checksum table.
    const std::vector<Picture> pictures = {
        {"logo.bmp", LogoScreen(cast), true},
        {"sfondopre1.bmp", MeadowBackground(), true},
        {"money.bmp", cast.coin, false},
        {"tiles.bmp", TilesSheet(), false},
        {"player.bmp", cast.player, false},
        {"ape.bmp", cast.bee, false},
        {"replay.bmp", LifeLostScreen(cast), true},
        {"livello.bmp", LevelCompleteScreen(cast), true},
        {"sfondopre2.bmp", HillsBackground(), true},
        {"sfondopre3.bmp", SunsetBackground(), true},
        {"sfondo.bmp", ForestBackground(), true},
        {"sfondo2.bmp", DuskBackground(), true},
        {"sfondo3.bmp", NightBackground(), true},
        {"fire.bmp", FireSheet(), false},
        {"sfondo4.bmp", TealAlienBackground(), true},
        {"ufo.bmp", UfoSheet(), false},
        {"sfondo5.bmp", RedAlienBackground(), true},
        {"gameover.bmp", GameOverScreen(cast), true},
    };

    bool ok = true;
    std::vector<std::pair<std::string, std::string>> checksums;
    std::vector<PictureDigest> digests;
    for (const Picture& picture : pictures) {
        const Bytes bytes = Encoded(picture, ok);
        ok = Write(root + "/images_games/" + picture.fileName, bytes) && ok;
        checksums.emplace_back(picture.fileName, PictureChecksum(bytes));
        digests.push_back(DigestOf(picture.fileName, bytes));
    }
    // The setup program's, kept with the packaging: the game never loads them.
    const std::vector<Picture> installerPictures = {
        {"installer-side.bmp", InstallerSidePicture(cast), true},
        {"installer-header.bmp", InstallerHeaderPicture(cast), true},
    };
    for (const Picture& picture : installerPictures)
        ok = Write(root + "/packaging/" + picture.fileName, Encoded(picture, ok)) && ok;
    ok = Write(root + "/resources/velmoland.ico", EncodeIcon(IconImages())) && ok;
    ok = Write(root + "/resources/coin.wav", EncodeWave(CoinSound())) && ok;
    ok = Write(root + "/resources/lifelost.wav", EncodeWave(LifeLostSound())) && ok;
    const std::string table = ChecksumTableSource(checksums);
    ok = Write(root + "/data/expected_checksums.cpp", Bytes(table.begin(), table.end())) && ok;
    const std::string digestTable = DigestTableSource(digests);
    ok = Write(root + "/data/picture_digests.cpp", Bytes(digestTable.begin(), digestTable.end())) &&
         ok;
    return ok ? 0 : 1;
}
