/*
 * Turns a table of patrols into a level's bees and saucers and flies them back and forth.
 * SpawnEnemies reads the rows, AddBee and AddUfo make the sprites, and StartPatrol gives each a
 * frame animation and a MovementEnemies whose Step moves it. Speed, place and limits live in the
 * sprite, not in the behaviour. The behaviours hold plain pointers to the sprites, so
 * StopBehaviours has to run before bees and ufos are emptied, as StartLevel does.
 */
#include <cstdlib>

#include "velmo/form_velmo.h"
#include "velmo/layouts.h"
#include "velmo/sprite_enemies.h"

namespace Velmo {

namespace {

// Enemy speeds follow the player's steps as they are when a level starts.
enum SpeedOf { QuarterLeft, HalfLeft, FullLeft, FullRight };

// Height counts up from the bottom of the area. A start of -1 means the right limit, a left of -1
// means 0, and a right of -1 the far end of the level; Step fills these in.
struct EnemyRow {
    bool saucer;
    int height;
    int start;
    SpeedOf speed;
    int left;
    int right;
};

// The count must match the rows given: a row left out is zeroed and would read as a bee of height
// 0.
struct LevelEnemies {
    int count;
    EnemyRow rows[4];
};

// One entry per level table index; indices 4 and 5 share their enemies.
// clang-format off
const LevelEnemies levelEnemies[layoutCount] = {
    {3, {{false, 120, -1, QuarterLeft, 290, 690}, {false, 220, 10, QuarterLeft, 0, 690},
         {false, 120, 50, QuarterLeft, 0, 240}}},
    {3, {{false, 220, 100, FullLeft, -1, -1}, {false, 120, -1, QuarterLeft, 290, 690},
         {false, 120, 100, HalfLeft, 0, 240}}},
    {3, {{false, 220, 100, QuarterLeft, -1, -1}, {false, 120, 300, HalfLeft, 0, 690},
         {false, 90, 680, HalfLeft, 0, 690}}},
    {3, {{false, 90, 680, HalfLeft, 0, 690}, {false, 120, -1, FullLeft, -1, -1},
         {false, 280, 100, FullLeft, -1, -1}}},
    {3, {{false, 90, 680, HalfLeft, 0, 690}, {false, 120, -1, FullLeft, -1, -1},
         {false, 280, 100, FullLeft, -1, -1}}},
    {3, {{false, 200, 50, FullRight, -1, -1}, {false, 280, 500, FullLeft, -1, -1},
         {false, 90, 680, HalfLeft, 0, 690}}},
    {3, {{true, 120, -1, FullLeft, -1, -1}, {true, 220, 50, FullRight, -1, -1},
         {true, 280, 500, FullLeft, -1, -1}}},
    {4, {{true, 120, -1, FullLeft, 0, 300}, {true, 120, 70, FullLeft, 500, 800},
         {true, 220, 50, FullRight, -1, -1}, {true, 280, 500, FullLeft, -1, -1}}},
};
// clang-format on

}  // namespace

// Index counts from 1, as LevelTableIndex gives it; a value outside the table adds no enemies.
void FormVelmo::SpawnEnemies(int index) {
    if (index < 1 || index > layoutCount) {
        return;
    }
    const LevelEnemies& level = levelEnemies[index - 1];
    for (int i = 0; i < level.count; ++i) {
        const EnemyRow& row = level.rows[i];
        int speed = stepRight;  // FullRight
        // With stepLeft at -8 the left speeds are -2, -4 and -8; the sign carries the direction.
        switch (row.speed) {
        case QuarterLeft:
            speed = stepLeft / 4;
            break;
        case HalfLeft:
            speed = stepLeft / 2;
            break;
        case FullLeft:
            speed = stepLeft;
            break;
        case FullRight:
            break;
        }
        if (row.saucer) {
            AddUfo(row.height, row.start, speed, row.left, row.right);
        } else {
            AddBee(row.height, row.start, speed, row.left, row.right);
        }
    }
}

// What a bee and a saucer share: the patrol and the frame animation.
void FormVelmo::StartPatrol(SpriteApe* enemy, SpriteSheet& sheet, const Patrol& patrol) {
    enemy->composed = true;
    enemy->position = patrol.start;
    enemy->speed = patrol.speed;
    enemy->leftLimit = patrol.left;
    enemy->rightLimit = patrol.right;
    movements.push_back(new MovementEnemies(sheet, enemy, this));
    AddFrameAnimation(sheet, enemy);
}

Sprite* FormVelmo::AddBee(int height, int start, int speed, int left, int right) {
    auto* bee = dynamic_cast<SpriteApe*>(CreateSprite(sheetBee, 0));
    if (bee == nullptr) {
        return nullptr;
    }
    // Until its first patrol step a bee waits at its right limit, or just
    // beyond the right edge when it has none in view.
    int startX = sheetBee.areaWidth;
    if (right != -1 && right < sheetBee.areaWidth) {
        startX = right;
    }
    bee->SetFrame(2);
    bee->x = startX;
    bee->y = sheetBee.areaHeight - height;
    StartPatrol(bee, sheetBee, Patrol{start, speed, left, right});
    // The turn comes after StartPatrol because it restarts the frame animation added there.
    if (speed < 0) {
        bee->TurnLeft(sheetBee);
    } else {
        bee->TurnRight(sheetBee);
    }
    DrawSprite(bee);
    bees.push_back(bee);
    return bee;
}

Sprite* FormVelmo::AddUfo(int height, int start, int speed, int left, int right) {
    auto* ufo = dynamic_cast<SpriteUfo*>(CreateSprite(sheetUfo, 0));
    if (ufo == nullptr) {
        return nullptr;
    }
    StartPatrol(ufo, sheetUfo, Patrol{start, speed, left, right});
    ufo->y = sheetUfo.areaHeight - height;
    ufo->x = sheetUfo.areaWidth;
    DrawSprite(ufo);
    ufos.push_back(ufo);
    return ufo;
}

// A bee always has exactly one frame animation, started afresh at a turn.
void SpriteApe::TurnLeft(Kestrix::SpriteSheet& sheet) {
    if (game != nullptr) {
        game->RestartFrameAnimation(sheet, this, 2, 3);
    }
}

void SpriteApe::TurnRight(Kestrix::SpriteSheet& sheet) {
    if (game != nullptr) {
        game->RestartFrameAnimation(sheet, this, 0, 1);
    }
}

void SpriteUfo::TurnLeft(Kestrix::SpriteSheet&) {}

void SpriteUfo::TurnRight(Kestrix::SpriteSheet&) {}

void MovementEnemies::Step() {
    auto* enemy = static_cast<SpriteApe*>(sprite);
    Kestrix::SpriteSheet& sheet = *entry;
    FormVelmo& form = *game;
    int viewLeft = form.ScrollX();
    int viewRight = form.ScrollX() + sheet.areaWidth;

    // The frame's width is taken off so that the enemy turns with its right edge at the level's
    // end. The result replaces the -1 for later steps.
    if (enemy->rightLimit == -1) {
        enemy->rightLimit = form.ScrollLimit() + sheet.areaWidth - sheet.frameWidth;
    }
    if (enemy->leftLimit == -1) {
        enemy->leftLimit = 0;
    }
    int speed = enemy->speed;
    int position = enemy->position;
    // With a right limit of 690 and a speed of -2, the first step ends at 687.
    if (position == -1) {
        speed = -std::abs(speed);
        enemy->TurnLeft(sheet);
        position = enemy->rightLimit;
    }
    // One pixel more than the speed, whichever way it flies.
    position += speed > 0 ? speed + 1 : speed - 1;
    if (position >= enemy->rightLimit && speed > 0) {
        speed = -std::abs(speed);
        enemy->TurnLeft(sheet);
        position = enemy->rightLimit;
    }
    // This also pulls in a start left of the range: the saucer starting at 70 with limits 500 and
    // 800 moves to 61, is set to 500 and flies right.
    if (position <= enemy->leftLimit && speed < 0) {
        speed = std::abs(speed);
        enemy->TurnRight(sheet);
        position = enemy->leftLimit;
    }
    if (viewLeft <= position && position <= viewRight) {
        enemy->x = position - form.ScrollX();
        form.DrawSprite(enemy);
        if (SpritesOverlap(form.Player(), 5, enemy)) {
            // LoseLife deletes every behaviour in movements, so from here on only the locals are
            // used, not this object's members.
            form.LoseLife();
        }
    } else if (enemy->x != sheet.areaWidth) {
        // An x of areaWidth marks the enemy as out of view, so it is erased on leaving and not
        // again at each later step.
        form.EraseSprite(enemy);
        enemy->x = sheet.areaWidth;
    }
    enemy->speed = speed;
    enemy->position = position;
}

// The copy steers the same sprite and keeps the timing, so it carries on the patrol where this one
// stands.
Kestrix::SpriteAnim* MovementEnemies::Clone() {
    auto* copy = new MovementEnemies(*entry, sprite, game);
    copy->elapsed = elapsed;
    copy->period = period;
    return copy;
}

}  // namespace Velmo
