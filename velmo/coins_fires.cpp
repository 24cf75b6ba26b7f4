/*
 * Creates, places and collects the coins and fires of a level and steps their animations.
 * SetFirePlaces must come before BuildLevelSprites, which makes one fire per place and one coin
 * per table entry. PlaceCoins and PlaceFires then turn level positions into window positions by
 * taking off scrollX, and CollectCoins tests the coins in view against the player. A sprite
 * belongs to its place by its position in the list, so coins and fires must keep the order of
 * their tables.
 */
#include <algorithm>

#include "resources/resource.h"
#include "velmo/coin_places.h"
#include "velmo/delete_all.h"
#include "velmo/form_velmo.h"
#include "velmo/layouts.h"
#include "velmo/sprite_coin_fire.h"

namespace Velmo {

namespace {

// Only the last layouts have fires.
const int firstLayoutWithFires = 6;
// A fire hurts only in the frames of its flare.
const int flareFirstFrame = 3;
const int flareLastFrame = 8;
// The second sprite of a hit test is always taken this far inside its box.
const int targetInset = 5;
// The first sprite's inset: the player's against a fire, a coin's against
// the player.
const int fireReachInset = 5;
const int coinReachInset = 0;
const int coinPoints = 50;

// Fire places by level table index; the fires of one level stand in this order.
const std::vector<int>& FireRow(int index) {
    // Index 7 gives the second row, fires at x 250 and 170. Both results are static, so the
    // returned reference stays valid.
    static const std::vector<int> none;
    static const std::vector<int> rows[layoutCount - firstLayoutWithFires + 1] = {
        {220, 250}, {250, 170}, {250}};
    if (index >= firstLayoutWithFires && index <= layoutCount) {
        return rows[index - firstLayoutWithFires];
    }
    return none;
}

const std::array<TilePoint, coinsPerLevel>* CoinRow(int index) {
    // Indexes count from 1 and rows from 0, so 0 must be turned away here or it would read before
    // the table.
    if (index < 1 || static_cast<size_t>(index) > coinPlaces.size()) {
        return nullptr;
    }
    return &coinPlaces[index - 1];
}

}  // namespace

// The two sprites are not treated alike: the inset applies to the first, the second has its fixed
// one. A coin 20 wide at x 100 with inset 0 spans 100 to 120; a player at x 112 starts at 117 and
// can meet it, one at 115 starts at 120 and only touches, which does not count.
bool SpritesOverlap(const Sprite* a, int inset, const Sprite* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    RECT first = {a->x + inset, a->y + inset, a->x + a->width - inset, a->y + a->height - inset};
    RECT second = {b->x + targetInset, b->y + targetInset, b->x + b->width - targetInset,
                   b->y + b->height - targetInset};
    RECT common;
    return IntersectRect(&common, &first, &second) != FALSE;
}

// Tells whether the bottom edge of b lies within the height of a while the middle half of b's
// width meets a. For b at x 100 and 48 wide, that half runs from 112 to 136. Touching edges count.
bool BottomInside(const Sprite* a, const Sprite* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    int bottom = b->y + b->height;
    if (bottom < a->y || bottom > a->y + a->height) {
        return false;
    }
    int quarter = b->width / 4;
    int half = b->width / 2;
    int start = b->x + quarter;
    int end = start + half;
    int left = a->x;
    int right = a->x + a->width;
    // Two spans that meet always have an end of the narrower one inside the wider one, so the
    // wider one decides which ends are tested.
    if (a->width >= half) {
        return (left <= start && start <= right) || (left <= end && end <= right);
    }
    return (start <= left && left <= end) || (start <= right && right <= end);
}

// The index counts from 0 and frame from 1, so index 2 shows frame 3.
void SpriteFire::SetFrame(int index) {
    if (frame == index + 1) {
        return;
    }
    frame = index + 1;
    if (game != nullptr) {
        game->EraseSprite(this);
    }
}

// The fire only hurts while it flares, and only when its frame changes.
void SpriteFire::OnFrame(int) {
    if (game == nullptr || !shown || frame < flareFirstFrame || frame > flareLastFrame) {
        return;
    }
    if (game->Player() != nullptr && SpritesOverlap(game->Player(), fireReachInset, this)) {
        game->LoseLife();
    }
}

void SpriteAnimazione::Step() {
    // As frame counts from 1 and indexes from 0, the current frame number is already the index of
    // the next one.
    int shownFrame = sprite->frame;
    int next = shownFrame;
    if (next > lastFrame) {
        next = firstFrame;
    }
    // With a single frame the next index is the one shown already: frame 1 with a range of 0 to 0
    // wraps to 0, and nothing is redrawn.
    if (next != shownFrame - 1) {
        sprite->SetFrame(next);
        if (game != nullptr) {
            game->DrawSprite(sprite);
        }
    }
    // Called after SetFrame, so a fire judges its flare by the new frame.
    sprite->OnFrame(next);
}

// The copy animates the same sprite and carries on from the same point; the caller owns it.
Kestrix::SpriteAnim* SpriteAnimazione::Clone() {
    auto* copy = new SpriteAnimazione(*entry, sprite, game);
    copy->elapsed = elapsed;
    copy->firstFrame = firstFrame;
    copy->lastFrame = lastFrame;
    return copy;
}

void FormVelmo::SetFirePlaces(int index) {
    firePlaces.clear();
    for (int x : FireRow(index)) {
        firePlaces.emplace_back(x, 0);
    }
}

void FormVelmo::BuildLevelSprites() {
    DeleteAll(fires);
    for (size_t i = 0; i < firePlaces.size(); ++i) {
        Sprite* fire = CreateFire();
        if (auto* flame = dynamic_cast<SpriteFire*>(fire)) {
            // Stays hidden until PlaceFires finds its place in view.
            flame->shown = false;
        }
        // Added even when null, so that later fires keep the position of their places.
        fires.push_back(fire);
    }
    DeleteAll(terrainTiles);
    DeleteAll(vegetationTiles);
    DeleteAll(platformTiles);
    CreateCoins();
}

Sprite* FormVelmo::CreateFire() {
    Sprite* fire = CreateSprite(sheetFire, 0);
    if (fire != nullptr) {
        fire->composed = true;
        AddFrameAnimation(sheetFire, fire);
    }
    return fire;
}

void FormVelmo::CreateCoins() {
    // Emptied first, since it points to the same sprites that the next line deletes.
    visibleCoins.clear();
    DeleteAll(coins);
    const auto* places = CoinRow(LevelTableIndex(level));
    if (places == nullptr) {
        return;
    }
    for (size_t i = 0; i < places->size(); ++i) {
        Sprite* coin = CreateSprite(sheetCoin, 0);
        if (coin != nullptr) {
            coin->composed = true;
        }
        if (auto* money = dynamic_cast<SpriteMonete*>(coin)) {
            // The place's position is what CollectCoins notes in takenCoins and PlaceCoins looks
            // up there.
            money->index = static_cast<int>(i);
        }
        coins.push_back(coin);
    }
}

void FormVelmo::PlaceCoins() {
    if (coinTotal <= coinsTaken) {
        return;
    }
    visibleCoins.clear();
    const auto* places = CoinRow(LevelTableIndex(level));
    if (places == nullptr) {
        return;
    }
    int viewLeft = scrollX;
    // A coin counts as in view only at its full width: with an area of 800, a coin of 20 and
    // scrollX at 100, places from 100 to 880 qualify.
    int viewRight = scrollX + sheetCoin.areaWidth - sheetCoin.frameWidth;
    size_t count = std::min(places->size(), coins.size());
    for (size_t i = 0; i < count; ++i) {
        auto* coin = dynamic_cast<SpriteMonete*>(coins[i]);
        if (coin == nullptr) {
            continue;
        }
        const TilePoint& place = (*places)[i];
        if (viewLeft <= place.x && place.x <= viewRight) {
            int id = static_cast<int>(i);
            if (std::find(takenCoins.begin(), takenCoins.end(), id) != takenCoins.end()) {
                continue;
            }
            coin->shown = true;
            coin->x = place.x - scrollX;
            coin->y = place.y;
            DrawSprite(coin);
            visibleCoins.push_back(coin);
        } else if (coin->shown) {
            coin->shown = false;
            coin->x = sheetCoin.areaWidth + sheetCoin.frameWidth;
            DrawSprite(coin);
        }
    }
}

void FormVelmo::PlaceFires() {
    int viewLeft = scrollX;
    int viewRight = scrollX + sheetFire.areaWidth - sheetFire.frameWidth;
    size_t count = std::min(firePlaces.size(), fires.size());
    for (size_t i = 0; i < count; ++i) {
        auto* fire = dynamic_cast<SpriteFire*>(fires[i]);
        if (fire == nullptr) {
            continue;
        }
        int placeX = firePlaces[i].first;
        if (viewLeft <= placeX && placeX <= viewRight) {
            fire->shown = true;
            fire->x = placeX - scrollX;
            // The fire stands one tile above the bottom of the area: for an area of 640, a fire of
            // 96 and a tile of 64, y is 480.
            fire->y = sheetFire.areaHeight - sheetFire.frameHeight - sheetTiles.frameHeight;
        } else {
            fire->shown = false;
            fire->x = sheetFire.areaWidth + sheetFire.frameWidth;
        }
        DrawSprite(fire);
    }
}

// The completion check comes before the pickup: the level ends at the move
// after the one that took the last coin. One update may walk both ways (an
// arrow and the stick) and so come here twice; the level ends once.
void FormVelmo::CollectCoins() {
    if (state == Playing && coinTotal <= coinsTaken) {
        CompleteLevel();
    }
    if (player == nullptr) {
        return;
    }
    // Taken by reference, so a collected coin can be nulled in the list without upsetting the
    // loop; its sprite stays in coins.
    for (Sprite*& entry : visibleCoins) {
        if (entry == nullptr || !SpritesOverlap(entry, coinReachInset, player)) {
            continue;
        }
        auto* coin = static_cast<SpriteMonete*>(entry);
        takenCoins.push_back(coin->index);
        EraseSprite(coin);
        score += coinPoints;
        PlaySoundW(MAKEINTRESOURCEW(IDW_COIN), GetModuleHandleW(nullptr),
                   SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
        DrawStatusLine();
        entry = nullptr;
        coinsTaken += 1;
    }
}

void FormVelmo::AddFrameAnimation(SpriteSheet& sheet, Sprite* sprite) {
    animations.push_back(new SpriteAnimazione(sheet, sprite, this));
}

// Matches by sprite id, not by pointer, and removes the first match only. The list owns its
// behaviours, so the object is deleted before its entry; erasing spoils the iterator, hence the
// return.
void RemoveBehaviourOf(BehaviourList& list, const Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->sprite != nullptr && (*it)->sprite->id == sprite->id) {
            delete *it;
            list.erase(it);
            return;
        }
    }
}

void FormVelmo::RemoveFrameAnimation(Sprite* sprite) {
    RemoveBehaviourOf(animations, sprite);
}

void FormVelmo::RestartFrameAnimation(SpriteSheet& sheet, Sprite* sprite, int first, int last) {
    // The old animation goes first, or two would step the same sprite.
    RemoveFrameAnimation(sprite);
    // The range is written to the sheet before the new animation is built from it, and stays there
    // afterwards.
    sheet.firstFrame = first;
    sheet.lastFrame = last;
    AddFrameAnimation(sheet, sprite);
    sprite->SetFrame(first);
    EraseSprite(sprite);
    DrawSprite(sprite);
}

}  // namespace Velmo
