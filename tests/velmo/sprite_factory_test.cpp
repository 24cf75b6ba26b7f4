#include <memory>
#include <string>

#include "kestrix/gui/drawing.h"
#include "tests/data/scratch_folder.h"
#include "tests/velmo/velmo_fixture.h"
#include "velmo/sprite_coin_fire.h"
#include "velmo/sprite_enemies.h"
#include "velmo/sprite_player.h"
#include "velmo/sprite_tiles.h"

namespace {

using Kestrix::SpriteSheet;
using Velmo::FormVelmo;

class SpriteFactoryTest : public VelmoTest::VelmoFixture {
protected:
    std::unique_ptr<Kestrix::Sprite> Make(SpriteSheet& sheet, int kind) {
        return std::unique_ptr<Kestrix::Sprite>(form->CreateSprite(sheet, kind));
    }

    HBITMAP Picture(const std::string& fileName) {
        return form->LoadVerifiedPicture("..\\images_games\\" + fileName);
    }
};

TEST_F(SpriteFactoryTest, LoadSpriteSheetsFillsTheSevenRecords) {
    const struct {
        SpriteSheet FormVelmo::*sheet;
        const char* file;
        const char* kind;
        int frameWidth, frameHeight, firstFrame, lastFrame, period;
    } cases[] = {
        {&FormVelmo::sheetPlayer, "player.bmp", "player", 48, 64, 0, 0, 300},
        {&FormVelmo::sheetTiles, "tiles.bmp", "tiles", 64, 64, 0, 0, 60},
        {&FormVelmo::sheetTilesSmall, "tiles.bmp", "tiles", 64, 32, 0, 0, 60},
        {&FormVelmo::sheetCoin, "money.bmp", "money", 24, 24, 0, 0, 60},
        {&FormVelmo::sheetBee, "ape.bmp", "ape", 40, 30, 0, 0, 300},
        {&FormVelmo::sheetFire, "fire.bmp", "fire", 40, 30, 0, 11, 330},
        {&FormVelmo::sheetUfo, "ufo.bmp", "ufo", 40, 40, 0, 3, 300},
    };
    form->LoadSpriteSheets();
    for (const auto& c : cases) {
        const SpriteSheet& sheet = form->*c.sheet;
        SCOPED_TRACE(c.kind + std::string(" ") + std::to_string(c.frameHeight));
        EXPECT_EQ(sheet.file, std::string("..\\images_games\\") + c.file);
        EXPECT_EQ(sheet.kind, c.kind);
        EXPECT_EQ(sheet.areaWidth, 800);
        EXPECT_EQ(sheet.areaHeight, 640);
        EXPECT_EQ(sheet.frameWidth, c.frameWidth);
        EXPECT_EQ(sheet.frameHeight, c.frameHeight);
        EXPECT_EQ(sheet.firstFrame, c.firstFrame);
        EXPECT_EQ(sheet.lastFrame, c.lastFrame);
        EXPECT_EQ(sheet.period, c.period);
    }
}

TEST_F(SpriteFactoryTest, SheetsTakeUpAChangedClientSize) {
    RECT frame = {0, 0, 640, 480};
    AdjustWindowRectEx(&frame, GetWindowLongW(form->hwnd, GWL_STYLE),
                       GetMenu(form->hwnd) != nullptr, GetWindowLongW(form->hwnd, GWL_EXSTYLE));
    SetWindowPos(form->hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(form->hwnd, &client);
    form->LoadSpriteSheets();
    EXPECT_EQ(form->sheetUfo.areaWidth, client.right);
    EXPECT_EQ(form->sheetUfo.areaHeight, client.bottom);
    EXPECT_NE(client.right, 800);
}

TEST_F(SpriteFactoryTest, KindChoosesTheClassAndItsSettings) {
    form->LoadSpriteSheets();
    auto fire = Make(form->sheetFire, 0);
    auto* fireSprite = dynamic_cast<Velmo::SpriteFire*>(fire.get());
    ASSERT_NE(fireSprite, nullptr);
    EXPECT_TRUE(fireSprite->hazard);
    EXPECT_EQ(fireSprite->game, form);

    auto coin = Make(form->sheetCoin, 5);
    auto* coinSprite = dynamic_cast<Velmo::SpriteMonete*>(coin.get());
    ASSERT_NE(coinSprite, nullptr);
    EXPECT_EQ(coinSprite->game, form);
    EXPECT_EQ(coin->width, 24);

    auto ground = Make(form->sheetTiles, 0);
    auto* groundSprite = dynamic_cast<Velmo::SpriteTilesTerreno*>(ground.get());
    ASSERT_NE(groundSprite, nullptr);
    EXPECT_FALSE(ground->saveBackground);
    EXPECT_FALSE(ground->transparent);
    EXPECT_EQ(groundSprite->game, form);

    auto plant = Make(form->sheetTiles, 1);
    ASSERT_NE(dynamic_cast<Velmo::SpriteTilesVegetazione*>(plant.get()), nullptr);
    EXPECT_TRUE(plant->transparent);

    auto player = Make(form->sheetPlayer, 0);
    auto* playerSprite = dynamic_cast<Velmo::SpritePlayer*>(player.get());
    ASSERT_NE(playerSprite, nullptr);
    EXPECT_TRUE(player->notifyJump);
    EXPECT_EQ(player->width, 48);
    EXPECT_EQ(player->height, 64);

    for (SpriteSheet* sheet : {&form->sheetBee, &form->sheetUfo}) {
        auto enemy = Make(*sheet, 0);
        auto* enemySprite = dynamic_cast<Velmo::SpriteApe*>(enemy.get());
        ASSERT_NE(enemySprite, nullptr) << sheet->kind;
        EXPECT_EQ(dynamic_cast<Velmo::SpriteUfo*>(enemy.get()) != nullptr,
                  sheet == &form->sheetUfo);
        EXPECT_TRUE(enemy->hazard);
        EXPECT_EQ(enemySprite->rightLimit, -1);
        EXPECT_EQ(enemySprite->leftLimit, -1);
        EXPECT_EQ(enemySprite->position, -1);
        EXPECT_EQ(enemySprite->speed, 0);
        EXPECT_EQ(enemySprite->game, form);
    }
}

TEST_F(SpriteFactoryTest, PlatformTileIsTheLowerHalfOfTheGroundCell) {
    form->LoadSpriteSheets();
    auto platform = Make(form->sheetTiles, 2);
    ASSERT_NE(dynamic_cast<Velmo::SpriteTilesPedana*>(platform.get()), nullptr);
    EXPECT_EQ(platform->width, 64);
    EXPECT_EQ(platform->height, 32);
    EXPECT_EQ(platform->frame, 1);
    EXPECT_FALSE(platform->transparent);
    EXPECT_EQ(platform->picture, Picture("tiles.bmp"));
}

TEST_F(SpriteFactoryTest, UnknownKindsGiveNoSprite) {
    form->LoadSpriteSheets();
    SpriteSheet dragon = form->sheetBee;
    dragon.kind = "dragon";
    SpriteSheet empty;
    EXPECT_EQ(form->CreateSprite(form->sheetTiles, 3), nullptr);
    EXPECT_EQ(form->CreateSprite(form->sheetTiles, -1), nullptr);
    EXPECT_EQ(form->CreateSprite(dragon, 0), nullptr);
    EXPECT_EQ(form->CreateSprite(empty, 0), nullptr);
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

TEST_F(SpriteFactoryTest, SpritesOfOneSheetShareOneVerifiedBitmap) {
    form->LoadSpriteSheets();
    const size_t cached = form->pictureCache.size();
    auto first = Make(form->sheetCoin, 0);
    auto second = Make(form->sheetCoin, 0);
    ASSERT_NE(first->picture, nullptr);
    EXPECT_EQ(first->picture, second->picture);
    EXPECT_TRUE(first->sharedPicture);
    EXPECT_EQ(form->pictureCache.size(), cached + 1);
}

TEST_F(SpriteFactoryTest, BackgroundOfEachLevelIndex) {
    const char* files[] = {"sfondopre1.bmp", "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp",
                           "sfondo2.bmp",    "sfondo3.bmp",    "sfondo4.bmp",    "sfondo5.bmp"};
    for (int index = 1; index <= 8; ++index) {
        form->LoadBackground(index);
        EXPECT_EQ(form->background, Picture(files[index - 1])) << files[index - 1];
    }
    form->LoadBackground(Velmo::LevelTableIndex(12));
    EXPECT_EQ(form->background, Picture("sfondo.bmp"));
    EXPECT_EQ(BufferPixel(400, 320), VelmoTest::PicturePixel("sfondo.bmp", 400, 320));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

// A level start asks for the tile sheet once for every tile it makes. Once a
// damaged sheet has been refused and the window closed, the tiles that follow
// must not each check it again: every further box would come up after the
// window's end and flash away, or stay over a game that is gone.
TEST_F(SpriteFactoryTest, ADamagedSheetIsReportedOnceAtALevelStart) {
    VelmoTest::ScratchFolder scratch(L"velmo_damaged_sheet");
    ASSERT_TRUE(scratch.MakeFolder(L"images_games"));
    const std::wstring shipped = VelmoTest::CurrentDirectory() + L"\\images_games\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((shipped + L"*.bmp").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        ASSERT_TRUE(CopyFileW(
            (shipped + found.cFileName).c_str(),
            scratch.Path(std::wstring(L"images_games\\") + found.cFileName).c_str(), FALSE));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::string tiles = scratch.ReadBytes(L"images_games\\tiles.bmp");
    tiles[5000] = static_cast<char>(tiles[5000] ^ 0x01);
    ASSERT_TRUE(scratch.WriteBytes(L"images_games\\tiles.bmp", tiles));
    const std::wstring root = VelmoTest::CurrentDirectory();
    ASSERT_TRUE(scratch.Enter(L""));

    StartGame();
    SetCurrentDirectoryW(root.c_str());
    ASSERT_EQ(VelmoTest::errorBoxes.size(), 1u);
    EXPECT_EQ(VelmoTest::errorBoxes[0].text,
              "Immagine corrotta o dannegiata. Ripristinare la cartella immagine");
    EXPECT_FALSE(form->created);
}

// Every picture a level start or the N key shows.
const char* const levelPictures[] = {
    "player.bmp", "tiles.bmp",      "money.bmp",   "ape.bmp",        "fire.bmp",
    "ufo.bmp",    "sfondopre1.bmp", "livello.bmp", "sfondopre2.bmp", "sfondopre3.bmp",
    "sfondo.bmp", "sfondo2.bmp",    "sfondo3.bmp", "sfondo4.bmp",    "sfondo5.bmp",
};

// Ten seconds of the start screen, one tick every 20 ms.
void IdleOnTheStartScreen(FormVelmo& game) {
    for (int tick = 0; tick < 500 && game.state == Velmo::StartScreen; ++tick) {
        VelmoTest::AdvanceClock(20);
        game.Tick();
    }
}

class PreloadTest : public SpriteFactoryTest {
protected:
    const HBITMAP* Cached(const char* name) const {
        return Velmo::CachedPicture(form->pictureCache, std::string("..\\images_games\\") + name);
    }
};

TEST_F(PreloadTest, TheStartScreenMakesEveryLevelPictureReadyAndLevelStartsLoadNoMore) {
    IdleOnTheStartScreen(*form);
    for (const char* name : levelPictures) {
        const HBITMAP* cached = Cached(name);
        ASSERT_NE(cached, nullptr) << name;
        ASSERT_NE(*cached, nullptr) << name;
        // Converted or selected for drawing already.
        EXPECT_GE(Kestrix::KeptPictureObjects(*cached), 1) << name;
    }
    const size_t ready = form->pictureCache.size();
    StartGame();
    for (int layout = 2; layout <= 8; ++layout) {
        form->OnChar('N');
        AdvanceAndTick(20);
        AdvanceAndTick(1600);
        ASSERT_EQ(form->state, Velmo::Playing) << layout;
    }
    EXPECT_EQ(form->pictureCache.size(), ready);
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

// A damaged picture of a later level is left to that level: the start
// screen says nothing and stays, and the level reports it as it always did.
TEST_F(PreloadTest, ADamagedPictureOfALaterLevelIsReportedOnlyWhenThatLevelStarts) {
    const std::wstring shipped = VelmoTest::CurrentDirectory() + L"\\images_games\\";
    VelmoTest::ScratchFolder scratch(L"velmo_preload");
    ASSERT_TRUE(scratch.MakeFolder(L"images_games"));
    ASSERT_TRUE(scratch.MakeFolder(L"run"));
    for (const char* name : {"logo.bmp", "sfondo3.bmp", "player.bmp", "tiles.bmp"}) {
        const std::wstring file(name, name + std::string(name).size());
        ASSERT_TRUE(CopyFileW((shipped + file).c_str(),
                              scratch.Path(L"images_games\\" + file).c_str(), FALSE));
    }
    std::string bytes = scratch.ReadBytes(L"images_games\\sfondo3.bmp");
    bytes[bytes.size() / 2] ^= 0x01;
    ASSERT_TRUE(scratch.WriteBytes(L"images_games\\sfondo3.bmp", bytes));
    const std::wstring root = VelmoTest::CurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectoryW(scratch.Path(L"run").c_str()));
    delete form;
    form = new FormVelmo(GetModuleHandleW(nullptr), "Velmoland test");

    IdleOnTheStartScreen(*form);
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
    EXPECT_EQ(form->state, Velmo::StartScreen);
    EXPECT_TRUE(IsWindow(form->hwnd));
    EXPECT_NE(Cached("player.bmp"), nullptr);
    EXPECT_EQ(Cached("sfondo3.bmp"), nullptr);

    form->level = 6;
    form->LoadBackground(Velmo::LevelTableIndex(form->level));
    // The null background that follows brings its own load message, as before.
    ASSERT_FALSE(VelmoTest::errorBoxes.empty());
    EXPECT_EQ(VelmoTest::errorBoxes[0].text,
              "Immagine corrotta o dannegiata. Ripristinare la cartella immagine");
    EXPECT_EQ(VelmoTest::errorBoxes[0].caption, "errore");
    EXPECT_FALSE(form->created);
    SetCurrentDirectoryW(root.c_str());
}

}  // namespace
