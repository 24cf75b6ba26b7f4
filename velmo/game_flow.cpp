#include "data/path_helpers.h"
#include "velmo/coin_places.h"
#include "velmo/delete_all.h"
#include "velmo/form_velmo.h"

namespace Velmo {

int LevelTableIndex(int levelNumber) {
    int index = levelNumber % layoutCount;
    return index == 0 ? layoutCount : index;
}

void FormVelmo::StopBehaviours() {
    DeleteAll(animations);
    DeleteAll(movements);
}

// The level is built in the buffer alone and shown with one copy at the end.
void FormVelmo::StartLevel() {
    const int index = LevelTableIndex(level);
    state = Idle;
    StopBehaviours();
    ForgetPauseOverlay();
    LoadBackground(index);
    scrollX = 0;
    walkOffset = 0;
    scrollLimit = 1;
    coinTotal = static_cast<int>(coinPlaces.size()) >= index
                    ? static_cast<int>(coinPlaces[index - 1].size())
                    : 0;
    coinsTaken = 0;
    takenCoins.clear();
    SetFirePlaces(index);
    BuildLevelSprites();
    // The last level's character and enemies go before anything is drawn:
    // the coins and fires are composed with what is still there.
    delete player;
    player = nullptr;
    DeleteAll(bees);
    DeleteAll(ufos);

    DrawStatusLine();
    // The strip and the coins are many sprites: their rectangles are only
    // gathered, not copied one by one. No frame is open here, so FlushDirty
    // copies nothing; the ShowBuffer below shows the whole level.
    dirty.left = 0;
    dirty.top = 0;
    collectDirty = true;
    DrawStrip();
    // Taken before coins and fires, so the player restores only the scenery.
    TakeSceneSnapshot();
    PlaceCoins();
    PlaceFires();
    FlushDirty();

    player = CreatePlayer();
    SpawnEnemies(index);

    {
        const Kestrix::FrameScope frame(*this);
        DrawStatusLine();
        ShowBuffer();
    }
    state = Playing;
}

void FormVelmo::CompleteLevel() {
    state = Paused;
    StopBehaviours();
    level += 1;
    SetBackground(LoadVerifiedPicture(std::string(pictureFolderAbove) + "livello.bmp"));
    // Ends the frame the tick or the N key opened: the rest of the move reaches the buffer alone.
    EndFrame();
    state = Waiting;
}

void FormVelmo::LoseLife() {
    state = Paused;
    StopBehaviours();
    lives -= 1;
    ShowLifeLostScreen();
}

}  // namespace Velmo
