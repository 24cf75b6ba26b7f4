#pragma once
// A game in play for the tests of the level's world: the strip, coins and
// fires, the player and the enemies.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tests/velmo/velmo_fixture.h"
#include "velmo/sprite_coin_fire.h"
#include "velmo/sprite_enemies.h"
#include "velmo/sprite_player.h"

namespace VelmoTest {

class WorldFixture : public VelmoFixture {
protected:
    // A new game, then the given level built as the game builds it; the first
    // tick only starts the game's clock.
    void PlayLevel(int levelNumber) {
        StartGame();
        if (levelNumber != 1) {
            form->level = levelNumber;
            form->StartLevel();
        }
        TickNow();
    }

    // One working step of the character with the arrow held.
    void Move(int key) { form->MovePlayer(InputOf({key})); }

    static Velmo::PlayerInput InputOf(std::initializer_list<int> arrows) {
        Velmo::PlayerInput input;
        for (int key : arrows) {
            input.left = input.left || key == VK_LEFT;
            input.up = input.up || key == VK_UP;
            input.right = input.right || key == VK_RIGHT;
            input.down = input.down || key == VK_DOWN;
        }
        return input;
    }

    // Ticks of one jump period until the player stands; false when it never does.
    bool TickUntilStanding(int limit = 60) {
        for (int i = 0; i < limit && form->Jump().Jumping(); ++i) {
            AdvanceAndTick(form->jumpPeriod);
        }
        return !form->Jump().Jumping();
    }

    // The player's jump or fall stops where it is.
    void EndJump() {
        form->RemoveMovement(form->player);
        form->SetJump(false, form->Jump().Step(), form->Jump().Rise());
    }

    // The enemies keep patrolling but can no longer reach the player.
    void LiftPlayerOutOfReach() {
        EndJump();
        form->player->y = 0;
    }

    // Only the player's behaviours stay: the enemies stand still.
    void StopEnemies() {
        for (Velmo::BehaviourList* list : {&form->movements, &form->animations}) {
            for (auto it = list->begin(); it != list->end();) {
                if ((*it)->sprite != form->player) {
                    delete *it;
                    it = list->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    Kestrix::SpriteAnim* BehaviourOf(Velmo::BehaviourList& list, const Kestrix::Sprite* sprite) {
        for (Kestrix::SpriteAnim* behaviour : list) {
            if (behaviour->sprite == sprite) {
                return behaviour;
            }
        }
        return nullptr;
    }

    int CountOf(Velmo::BehaviourList& list, const Kestrix::Sprite* sprite) {
        return static_cast<int>(std::count_if(
            list.begin(), list.end(),
            [sprite](Kestrix::SpriteAnim* behaviour) { return behaviour->sprite == sprite; }));
    }

    // Steps a copy, as the tick does, so a step may empty the lists.
    void StepCopyOf(Kestrix::SpriteAnim* behaviour) {
        Kestrix::SpriteAnim* copy = behaviour->Clone();
        copy->Step();
        delete copy;
    }

    COLORREF BackgroundPixel(int x, int y) const {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(memory, form->background);
        COLORREF pixel = GetPixel(memory, x, y);
        SelectObject(memory, old);
        DeleteDC(memory);
        return pixel;
    }
};

}  // namespace VelmoTest
