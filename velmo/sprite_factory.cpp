#include <memory>
#include <string>
#include <vector>

#include "data/path_helpers.h"
#include "velmo/form_velmo.h"
#include "velmo/layouts.h"
#include "velmo/sprite_coin_fire.h"
#include "velmo/sprite_enemies.h"
#include "velmo/sprite_player.h"
#include "velmo/sprite_tiles.h"

namespace Velmo {

namespace {

// Rows of a picture converted in one idle tick of the start screen.
const int preloadRows = 128;

const char* const backgroundFiles[layoutCount] = {
    "sfondopre1.bmp", "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp",
    "sfondo2.bmp",    "sfondo3.bmp",    "sfondo4.bmp",    "sfondo5.bmp",
};

template <typename Made>
Made* MakeShown(int width, int height, HBITMAP picture, FormVelmo* game) {
    Made* sprite = new Made(width, height, picture);
    sprite->shown = true;
    sprite->game = game;
    return sprite;
}

template <typename Enemy>
Sprite* MakeEnemy(const SpriteSheet& sheet, HBITMAP picture, FormVelmo* game) {
    Enemy* enemy = new Enemy(sheet.frameWidth, sheet.frameHeight, picture);
    enemy->hazard = true;
    enemy->rightLimit = -1;
    enemy->leftLimit = -1;
    enemy->position = -1;
    enemy->speed = 0;
    enemy->game = game;
    return enemy;
}

}  // namespace

const FormVelmo::SheetSetting FormVelmo::sheetSettings[] = {
    {&FormVelmo::sheetPlayer, "player.bmp", "player", 48, 64, true, 0, 0, 300},
    {&FormVelmo::sheetTiles, "tiles.bmp", "tiles", 64, 64, false, 0, 0, 0},
    {&FormVelmo::sheetTilesSmall, "tiles.bmp", "tiles", 64, 32, false, 0, 0, 0},
    {&FormVelmo::sheetCoin, "money.bmp", "money", 24, 24, false, 0, 0, 0},
    {&FormVelmo::sheetBee, "ape.bmp", "ape", 40, 30, true, 0, 0, 300},
    {&FormVelmo::sheetFire, "fire.bmp", "fire", 40, 30, true, 0, 11, 330},
    {&FormVelmo::sheetUfo, "ufo.bmp", "ufo", 40, 40, true, 0, 3, 300},
};

void FormVelmo::LoadSpriteSheets() {
    const SIZE area = PictureSize();
    const int areaWidth = area.cx;
    const int areaHeight = area.cy;
    for (const SheetSetting& setting : sheetSettings) {
        SpriteSheet& sheet = this->*setting.sheet;
        sheet.file = std::string(pictureFolderAbove) + setting.fileName;
        sheet.kind = setting.kind;
        sheet.areaWidth = areaWidth;
        sheet.areaHeight = areaHeight;
        sheet.frameWidth = setting.frameWidth;
        sheet.frameHeight = setting.frameHeight;
        if (setting.animated) {
            sheet.firstFrame = setting.firstFrame;
            sheet.lastFrame = setting.lastFrame;
            sheet.period = setting.period;
        }
    }
}

Sprite* FormVelmo::CreateSprite(SpriteSheet& sheet, int kind) {
    const std::string& name = sheet.kind;
    const bool known = name == "fire" || name == "money" ||
                       (name == "tiles" && kind >= 0 && kind <= 2) || name == "player" ||
                       name == "ape" || name == "ufo";
    if (!known) {
        return nullptr;
    }
    HBITMAP picture = LoadVerifiedPicture(sheet.file);
    const int w = sheet.frameWidth;
    const int h = sheet.frameHeight;
    if (name == "fire") {
        SpriteFire* fire = MakeShown<SpriteFire>(w, h, picture, this);
        fire->hazard = true;
        return fire;
    }
    if (name == "money") {
        return MakeShown<SpriteMonete>(w, h, picture, this);
    }
    if (name == "tiles") {
        if (kind == 0) {
            SpriteTilesTerreno* ground = MakeShown<SpriteTilesTerreno>(w, h, picture, this);
            ground->saveBackground = false;
            ground->transparent = false;
            return ground;
        }
        if (kind == 1) {
            return MakeShown<SpriteTilesVegetazione>(w, h, picture, this);
        }
        // Platforms read the tile sheet in half-height rows.
        SpriteTilesPedana* platform = MakeShown<SpriteTilesPedana>(w, h / 2, picture, this);
        platform->transparent = false;
        return platform;
    }
    if (name == "player") {
        SpritePlayer* runner = MakeShown<SpritePlayer>(w, h, picture, this);
        runner->notifyJump = true;
        return runner;
    }
    if (name == "ape") {
        return MakeEnemy<SpriteApe>(sheet, picture, this);
    }
    return MakeEnemy<SpriteUfo>(sheet, picture, this);
}

void FormVelmo::PreloadPictureSlice() {
    // What G needs first, then what N needs, then the layouts in order. The
    // pictures of a lost life and of the end are left to their moment: no
    // level start shows them, the game stops there anyway, and kept from the
    // start they would add 5 MB to every game.
    static const std::vector<std::string> ahead = [] {
        std::vector<std::string> files;
        for (const SheetSetting& setting : sheetSettings) {
            files.push_back(setting.fileName);
        }
        files.push_back(backgroundFiles[0]);
        files.push_back("livello.bmp");
        for (int index = 1; index < layoutCount; ++index) {
            files.push_back(backgroundFiles[index]);
        }
        return files;
    }();
    while (preloadNext < ahead.size()) {
        const std::string path = std::string(pictureFolderAbove) + ahead[preloadNext];
        const HBITMAP* cached = CachedPicture(pictureCache, path);
        if (preloadStep == 0) {
            if (cached != nullptr) {
                ++preloadNext;
                continue;
            }
            // Checked a slice at a time: a background's SHA-256 alone would
            // take a tick many times over.
            if (preloadCheck == nullptr) {
                preloadPlace = PicturePlace(path);
                preloadCheck = std::make_unique<PictureCheckSteps>(preloadPlace);
            }
            if (!preloadCheck->Step()) {
                return;
            }
            const bool intact = preloadCheck->Verdict() == PictureVerdict::Intact;
            preloadCheck.reset();
            if (intact) {
                preloadStep = 1;
            } else {
                ++preloadNext;
            }
        } else if (preloadStep == 1) {
            // Kept only when it loads: a null one is for the level start to
            // report. One the game loaded meanwhile is kept once, as it is.
            const HBITMAP picture = cached != nullptr ? nullptr : pictureLoader(preloadPlace);
            if (picture != nullptr) {
                pictureCache[preloadPlace] = picture;
            }
            preloadStep = cached != nullptr || picture != nullptr ? 2 : 0;
            if (preloadStep == 0) {
                ++preloadNext;
            }
        } else {
            // Converted into the screen's format as its first drawing would,
            // a band of rows a tick: a whole background takes about 2 ms.
            // Sheets are drawn transparently and get their masks too.
            const bool sheet = preloadNext < sizeof sheetSettings / sizeof sheetSettings[0];
            if (cached == nullptr || Kestrix::PreparePicture(*cached, preloadRows, sheet)) {
                preloadStep = 0;
                ++preloadNext;
            }
        }
        return;
    }
}

void FormVelmo::LoadBackground(int index) {
    std::string path = pictureFolderAbove;
    if (index >= 1 && index <= layoutCount) {
        path += backgroundFiles[index - 1];
    }
    // Into the buffer alone: the level start shows the whole buffer at its end.
    SetBackground(LoadVerifiedPicture(path));
}

}  // namespace Velmo
