#include <cstdlib>

#include "velmo/form_velmo.h"
#include "velmo/player_input.h"
#include "velmo/sprite_player.h"

namespace Velmo {

namespace {

// The walk's frames in the player's strip, facing left and facing right.
const int leftWalkFirst = 0;
const int leftWalkLast = 2;
const int rightWalkFirst = 3;
const int rightWalkLast = 5;
// The frame range of a player standing still: no walk animation runs.
const int standing = -1;
// What FindFooting and FindCeiling give when no tile is there.
const TilePoint noTile = {-1, -1};

bool IsTile(const TilePoint& point) {
    return point.x != noTile.x || point.y != noTile.y;
}
// A jump step's two signs: negative rises, positive falls.
int Upward(int step) {
    return -std::abs(step);
}
int Downward(int step) {
    return std::abs(step);
}
// How far the feet sink into the tile they land on.
const int landingSink = 6;

// The first shown tile of the pool the player stands on; the walk ends at a
// tile lying below the player's feet.
bool FootingIn(const SpriteList& pool, const Sprite* player, TilePoint& found) {
    int feet = player->y + player->height;
    for (const Sprite* tile : pool) {
        if (!IsShown(tile)) {
            continue;
        }
        if (tile->y > feet) {
            return false;
        }
        if (BottomInside(tile, player)) {
            found = {tile->x, tile->y};
            return true;
        }
    }
    return false;
}

}  // namespace

void FormVelmo::UpdatePlayer() {
    if (playerRestsNextUpdate) {
        playerRestsNextUpdate = false;
        return;
    }
    if (player == nullptr) {
        playerRestsNextUpdate = true;
        return;
    }
    MovePlayer(ReadPlayerInput());
}

// The keys first; the stick is asked only while switched on, once, and only
// when a key leaves a direction to it.
PlayerInput FormVelmo::ReadPlayerInput() {
    PlayerInput input;
    input.left = keys[VK_LEFT] != 0;
    input.up = keys[VK_UP] != 0;
    input.right = keys[VK_RIGHT] != 0;
    input.down = keys[VK_DOWN] != 0;
    if (!joystickEnabled || (input.left && input.up && input.right && input.down)) {
        return input;
    }
    JoystickState joystick = ProbeJoystick();
    if (joystick.capsOk && ReadJoystick(joystick, joystick.joystickId)) {
        input.left = input.left || joystick.axisX < 0;
        input.up = input.up || joystick.axisY < 0;
        input.right = input.right || joystick.axisX > 0;
        input.down = input.down || joystick.axisY > 0;
    }
    return input;
}

void FormVelmo::MovePlayer(const PlayerInput& input) {
    bool moved = false;
    if (input.left) {
        moved = true;
        WalkLeft();
    }
    if (input.up && !jump.Jumping()) {
        StartJump(sheetPlayer, player);
    }
    if (input.right) {
        moved = true;
        WalkRight();
    }
    // Down cuts a rise short: the next jump step turns it into a fall.
    if (input.down && jump.Jumping() && jump.Step() < 0) {
        SetJump(jump.Jumping(), jump.Step(), jumpHeight);
    }
    // Standing keeps the last frame drawn; the walk animation stops.
    if (!moved && sheetPlayer.firstFrame != standing) {
        RemoveFrameAnimation(player);
        sheetPlayer.firstFrame = standing;
        sheetPlayer.lastFrame = standing;
    }
    playerRestsNextUpdate = true;
}

void FormVelmo::WalkLeft() {
    if (sheetPlayer.firstFrame != leftWalkFirst) {
        player->TurnLeft(sheetPlayer);
    }
    if (walkOffset > 0) {
        walkOffset += stepLeft;
        WalkPlayer(player, stepLeft, sheetPlayer);
    } else if (scrollX + stepLeft >= 0) {
        ScrollStrip(stepLeft);
    } else {
        WalkPlayer(player, stepLeft, sheetPlayer);
    }
    FallUnlessStanding();
}

void FormVelmo::WalkRight() {
    if (sheetPlayer.firstFrame != rightWalkFirst) {
        player->TurnRight(sheetPlayer);
    }
    if (scrollX <= 0 && player->x + stepRight < sheetPlayer.areaWidth / 2) {
        WalkPlayer(player, stepRight, sheetPlayer);
    } else if (scrollLimit > 0 && scrollX + stepRight > scrollLimit) {
        walkOffset += stepRight;
        WalkPlayer(player, stepRight, sheetPlayer);
    } else {
        ScrollStrip(stepRight);
    }
    FallUnlessStanding();
}

void FormVelmo::ScrollStrip(int step) {
    scrollX += step;
    DrawStrip();
    PlaceCoins();
    PlaceFires();
}

void FormVelmo::FallUnlessStanding() {
    if (!jump.Jumping() && !IsTile(FindFooting())) {
        StartFall(player);
    }
}

bool FormVelmo::WalkPlayer(Sprite* sprite, int step, SpriteSheet& bounds) {
    int nextX = sprite->x + step;
    if (nextX < 0 || nextX > bounds.areaWidth - bounds.frameWidth) {
        return false;
    }
    sprite->x = nextX;
    DrawSprite(sprite);
    CollectCoins();
    return true;
}

Sprite* FormVelmo::CreatePlayer() {
    Sprite* sprite = CreateSprite(sheetPlayer, 0);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->composed = true;
    sprite->SetFrame(rightWalkFirst);
    sprite->x = (sheetPlayer.areaWidth - sheetPlayer.frameWidth) / 2;
    sprite->y = sheetPlayer.areaHeight - sheetPlayer.frameHeight - jumpHeight;
    DrawSprite(sprite);
    // The character enters from above: a fall that starts at the top of a rise.
    StartFall(sprite);
    return sprite;
}

void FormVelmo::StartJump(SpriteSheet& sheet, Sprite* sprite) {
    if (!jump.Jumping()) {
        SetJump(true, Upward(jump.Step()), 0);
    }
    movements.push_back(new SpriteJumping(sheet, sprite, this));
}

void FormVelmo::StartFall(Sprite* sprite) {
    SetJump(true, Upward(jump.Step()), jumpHeight);
    StartJump(sheetPlayer, sprite);
}

void FormVelmo::SetJump(bool nowJumping, int step, int rise) {
    jump.Set(nowJumping, step, rise);
}

TilePoint FormVelmo::FindFooting() {
    TilePoint found = noTile;
    if (player == nullptr) {
        return found;
    }
    if (FootingIn(terrainTiles, player, found) || FootingIn(platformTiles, player, found)) {
        return found;
    }
    return noTile;
}

TilePoint FormVelmo::FindCeiling() {
    if (player == nullptr) {
        return noTile;
    }
    for (const Sprite* tile : platformTiles) {
        if (!IsShown(tile)) {
            continue;
        }
        if (tile->y + tile->height < player->y) {
            break;
        }
        if (BottomInside(player, tile)) {
            return {tile->x, tile->y};
        }
    }
    return noTile;
}

void FormVelmo::RemoveMovement(Sprite* sprite) {
    RemoveBehaviourOf(movements, sprite);
}

bool SpritePlayer::OnJumpStep(bool moved) {
    if (game == nullptr) {
        return moved;
    }
    if (game->Jump().Step() > 0) {
        if (!moved) {
            game->LoseLife();
            return false;
        }
        const TilePoint footing = game->FindFooting();
        if (IsTile(footing)) {
            // Drawn at the next move.
            y = footing.y - height + landingSink;
            game->CollectCoins();
            return false;
        }
        game->CollectCoins();
        return true;
    }
    // The top of the area, or a platform overhead, ends the rise at once.
    if (!moved || IsTile(game->FindCeiling())) {
        game->SetJump(game->Jump().Jumping(), game->Jump().Step(), game->JumpHeight());
    }
    game->CollectCoins();
    return true;
}

void SpritePlayer::TurnLeft(Kestrix::SpriteSheet& sheet) {
    if (game != nullptr) {
        game->RestartFrameAnimation(sheet, this, leftWalkFirst, leftWalkLast);
    }
}

void SpritePlayer::TurnRight(Kestrix::SpriteSheet& sheet) {
    if (game != nullptr) {
        game->RestartFrameAnimation(sheet, this, rightWalkFirst, rightWalkLast);
    }
}

void SpriteJumping::Step() {
    FormVelmo& form = *game;
    // Follows every SetJump below.
    const JumpState& jump = form.Jump();
    const bool rising = jump.Step() < 0;
    if (jump.Rise() >= form.JumpHeight()) {
        // At the top a rise turns into a fall without moving.
        if (rising) {
            form.SetJump(jump.Jumping(), Downward(jump.Step()), 0);
        } else {
            form.SetJump(false, jump.Step(), jump.Rise());
        }
        return;
    }
    if (rising) {
        form.SetJump(jump.Jumping(), jump.Step(), jump.Rise() + std::abs(jump.Step()));
    }
    int nextY = sprite->y + jump.Step();
    bool moved;
    if (entry != nullptr && (nextY < 0 || nextY > entry->areaHeight - entry->frameHeight)) {
        moved = false;
    } else {
        sprite->y = nextY;
        form.DrawSprite(sprite);
        moved = true;
    }
    form.SetJump(moved, jump.Step(), jump.Rise());
    if (sprite->notifyJump) {
        // The character may rewrite the jump while it answers.
        const bool goesOn = sprite->OnJumpStep(moved);
        form.SetJump(goesOn, jump.Step(), jump.Rise());
    }
    if (!jump.Jumping()) {
        form.RemoveMovement(sprite);
        // Ready for the next jump.
        form.SetJump(false, Upward(jump.Step()), jump.Rise());
    }
}

Kestrix::SpriteAnim* SpriteJumping::Clone() {
    auto* copy = new SpriteJumping(*entry, sprite, game);
    copy->elapsed = elapsed;
    return copy;
}

}  // namespace Velmo
