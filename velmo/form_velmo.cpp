#include "velmo/form_velmo.h"

#include <string>

#include "data/path_helpers.h"
#include "velmo/delete_all.h"
#include "velmo/game_texts.h"

namespace Velmo {

namespace {

bool IsLetter(int ch, char upper) {
    return ch == upper || ch == upper - 'A' + 'a';
}

}  // namespace

FormVelmo::FormVelmo(HINSTANCE instance, const std::string& title)
    : Kestrix::FormGames(instance, title) {
    GiveSmallIcon(*this);
    BuildMenus();
    FitClientArea();
    RestoreScreenMode();
    FormVelmo::Init();
}

FormVelmo::~FormVelmo() {
    for (auto& cached : pictureCache) {
        if (cached.second) {
            // The background is one of these pictures; the base must not
            // delete it a second time.
            if (background == cached.second) {
                background = nullptr;
            }
            Kestrix::ReleasePicture(cached.second);
        }
    }
    pictureCache.clear();
    Kestrix::ReleasePicture(pauseUnderlay);
    pauseUnderlay = nullptr;
    delete player;
    player = nullptr;
    delete itemExit;
    delete itemJoystick;
    delete itemRunningJump;
    delete itemHome;
    DeleteScreenMenu();
    delete menuFile;
    delete menuOptions;
    delete menuHelp;
    delete menuBar;
    itemExit = itemJoystick = itemRunningJump = itemHome = nullptr;
    menuFile = menuOptions = menuHelp = nullptr;
    menuBar = nullptr;
    StopBehaviours();
    DeleteAll(fires);
    DeleteAll(terrainTiles);
    DeleteAll(vegetationTiles);
    DeleteAll(platformTiles);
    DeleteAll(coins);
    visibleCoins.clear();
    DeleteAll(bees);
    DeleteAll(ufos);
    delete nameDialog;
    nameDialog = nullptr;
}

void FormVelmo::Init() {
    {
        const Kestrix::FrameScope frame(*this);
        SetBackground(LoadVerifiedPicture(std::string(pictureFolderAbove) + "logo.bmp"));
        PaintText(210, 135, makerNotice, RGB(255, 0, 0));
        if (FrameOpen() && font) {
            lineHeight = windowDrawing->TextHeight(font);
        } else {
            lineHeight = -1;
        }
    }
    ScoreFile scores("Velmoland");
    leaderboard = scores.Load();
    state = StartScreen;
}

void FormVelmo::NewGame() {
    LoadSpriteSheets();
    level = 1;
    score = 0;
    lives = 3;
    StartLevel();
}

bool FormVelmo::OnChar(int ch) {
    switch (state) {
    case StartScreen:
        if (IsLetter(ch, 'G')) {
            NewGame();
        }
        break;
    case Playing:
        if (IsLetter(ch, 'P')) {
            state = Paused;
            ShowPauseOverlay();
        } else if (IsLetter(ch, 'N')) {
            // CompleteLevel only ends a frame: outside a tick one must be
            // opened, or its picture would reach the buffer and not the screen.
            BeginFrame(false);
            CompleteLevel();
        }
        break;
    case Paused:
        if (IsLetter(ch, 'P')) {
            HidePauseOverlay();
            state = Playing;
        }
        break;
    case Finished:
        Init();
        break;
    default:
        break;
    }
    return true;
}

// Play waits while the player is elsewhere, as if P had been pressed; the
// name dialog takes the activation in another state, and nothing else waits.
void FormVelmo::OnLookedAway() {
    if (state == Playing) {
        OnChar('P');
    }
}

// Taken coins and fires out of view are not drawn; the window passes over them.
void FormVelmo::ListComposedSprites(std::vector<Sprite*>& bottomFirst) {
    for (const SpriteList* layer : {&coins, &fires, &bees, &ufos}) {
        bottomFirst.insert(bottomFirst.end(), layer->begin(), layer->end());
    }
    bottomFirst.push_back(player);
}

HBITMAP FormVelmo::LoadVerifiedPicture(const std::string& path) {
    return ::Velmo::LoadVerifiedPicture(*this, pictureCache, path);
}

}  // namespace Velmo
