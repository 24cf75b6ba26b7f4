#include <memory>
#include <string>

#include "kestrix/gui/drawing.h"
#include "tests/data/scratch_folder.h"
#include "tests/velmo/velmo_fixture.h"
#include "velmo/layouts.h"
#include "velmo/sprite_coin_fire.h"
#include "velmo/sprite_tiles.h"

namespace {

using Kestrix::SpriteSheet;
using FormVelmo = VelmoTest::FormUnderTest;

class SpriteFactoryTest : public VelmoTest::VelmoFixture {
protected:
    std::unique_ptr<Kestrix::Sprite> Make(SpriteSheet& sheet, int kind) {
        return std::unique_ptr<Kestrix::Sprite>(form->CreateSprite(sheet, kind));
    }

    HBITMAP Picture(const std::string& fileName) {
        return form->LoadVerifiedPicture("..\\images_games\\" + fileName);
    }
};

// Whether the rows of a picture hold more than one colour: an empty frame
// (past the end of a strip, or cut at the wrong height) is one colour or none.
bool RowsHoldAPicture(HBITMAP picture, int top, int width, int height) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, picture);
    const COLORREF first = GetPixel(memory, 0, top);
    bool varied = false;
    for (int y = top; y < top + height && !varied; ++y) {
        for (int x = 0; x < width && !varied; ++x) {
            const COLORREF pixel = GetPixel(memory, x, y);
            varied = pixel != CLR_INVALID && pixel != first;
        }
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    return varied;
}

// What the player sees of a sheet: every frame it shows is a whole picture
// cut from its file, the last one of an animation included, and it moves
// within the game area.
TEST_F(SpriteFactoryTest, EveryFrameASheetShowsIsCutFromItsPicture) {
    form->LoadSpriteSheets();
    RECT client;
    GetClientRect(form->hwnd, &client);
    // The character's walk runs through six frames its sheet does not list.
    const int playerWalkFrames = 6;
    for (SpriteSheet* sheet :
         {&form->sheetPlayer, &form->sheetTiles, &form->sheetTilesSmall, &form->sheetCoin,
          &form->sheetBee, &form->sheetFire, &form->sheetUfo}) {
        SCOPED_TRACE(sheet->kind + std::string(" ") + std::to_string(sheet->frameHeight));
        EXPECT_EQ(sheet->areaWidth, client.right);
        EXPECT_EQ(sheet->areaHeight, client.bottom);
        auto sprite = Make(*sheet, 0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture, Picture(sheet->file.substr(sheet->file.rfind('\\') + 1)));
        BITMAP size = {};
        ASSERT_NE(GetObjectW(sprite->picture, sizeof(size), &size), 0);
        EXPECT_EQ(size.bmWidth, sheet->frameWidth);
        EXPECT_EQ(size.bmHeight % sheet->frameHeight, 0);
        const int frames = sheet == &form->sheetPlayer ? playerWalkFrames : sheet->lastFrame + 1;
        ASSERT_LE(frames * sheet->frameHeight, size.bmHeight);
        for (int frame = sheet->firstFrame; frame < frames; ++frame) {
            EXPECT_TRUE(RowsHoldAPicture(sprite->picture, frame * sheet->frameHeight,
                                         sheet->frameWidth, sheet->frameHeight))
                << "frame " << frame;
        }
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
              "Immagine corrotta o danneggiata. Ripristinare la cartella immagine");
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
              "Immagine corrotta o danneggiata. Ripristinare la cartella immagine");
    EXPECT_EQ(VelmoTest::errorBoxes[0].caption, "errore");
    EXPECT_FALSE(form->created);
    SetCurrentDirectoryW(root.c_str());
}

}  // namespace
