#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/picture_check.h"
#include "data/score_file.h"
#include "kestrix/game/form_games.h"
#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"
#include "kestrix/game/time_stamp.h"
#include "kestrix/gui/form_name_player.h"
#include "kestrix/gui/menus.h"
#include "velmo/jump_state.h"
#include "velmo/player_input.h"
#include "velmo/tile_point.h"

namespace Velmo {

using Kestrix::Sprite;
using Kestrix::SpriteAnim;
using Kestrix::SpriteSheet;

enum GameState {
    Idle = 0,
    StartScreen = 1,
    Playing = 2,
    Paused = 3,
    Waiting = 4,
    NameEntry = 5,
    Finished = 6
};

struct JoystickState {
    bool capsOk = false;
    unsigned int joystickId = 0;
    int axisX = 0;
    int axisY = 0;
    int axisZ = 0;
    unsigned int buttons = 0;
    JOYCAPSW caps;
};

// What FindJoystick gives when neither joystick answers.
inline constexpr int noJoystick = -1;

class SpriteApe;

typedef std::vector<Sprite*> SpriteList;
typedef std::vector<SpriteAnim*> BehaviourList;

// The game's main window: owns the game in progress, its sprites,
// behaviours, sheets, pictures and menus.
class FormVelmo : public Kestrix::FormGames {
public:
    FormVelmo(HINSTANCE instance, const std::string& title);
    ~FormVelmo() override;

    // Replaced operations of the game window.
    void Init() override;
    void StartLevel() override;
    void Tick() override;
    bool OnChar(int ch) override;
    void OnCommand(Kestrix::GUIElement* item) override;
    void OnLookedAway() override;
    void OnScreenModeChanged(bool byPlayer) override;
    void HandleMenuLoop(bool entering) override;

    // The window's size and full screen (screen_options.cpp).
    void BuildScreenMenu();
    void DeleteScreenMenu();
    // Greys the sizes that do not fit the monitor and checks the current ones.
    void ShowScreenModeInMenu();
    bool OnScreenCommand(Kestrix::GUIElement* item);
    // The zoom and full screen of the last start, where they fit this screen.
    void RestoreScreenMode();
    // Coins, fires, bees, saucers, then the character on top.
    void ListComposedSprites(std::vector<Sprite*>& bottomFirst) override;

    // Game flow (game_flow.cpp, tick.cpp).
    void NewGame();
    void CompleteLevel();
    void LoseLife();
    void StoreResult();
    void StopBehaviours();
    void PlayStep(int elapsed);
    // Whether now lies past the end of the armed Waiting pause.
    bool IsPastDeadline(const Kestrix::TimeStamp& now) const;
    HBITMAP LoadVerifiedPicture(const std::string& path);

    // Sprite sheets and backgrounds (sprite_factory.cpp).
    // One step of reading ahead the pictures of the levels to come, for an
    // idle tick of the start screen: a piece of a picture's check, its
    // loading, or its conversion for drawing, so that no level start meets a
    // picture first.
    // A picture that fails its check or its loading is left alone: the level
    // that needs it reports it as it always did.
    void PreloadPictureSlice();
    void LoadSpriteSheets();
    Sprite* CreateSprite(SpriteSheet& sheet, int kind);
    void LoadBackground(int index);

    // Level strip (level_strip.cpp).
    void DrawStrip();
    void HideUnusedTiles(SpriteList& pool, size_t used);

    // Coins and fires (coins_fires.cpp).
    void SetFirePlaces(int index);
    void BuildLevelSprites();
    Sprite* CreateFire();
    void CreateCoins();
    void PlaceCoins();
    void PlaceFires();
    void CollectCoins();
    void AddFrameAnimation(SpriteSheet& sheet, Sprite* sprite);
    void RemoveFrameAnimation(Sprite* sprite);
    // A turn: the sprite's frame animation starts afresh over first..last,
    // written into the sheet, from the first frame of the range.
    void RestartFrameAnimation(SpriteSheet& sheet, Sprite* sprite, int first, int last);

    // The player (player.cpp, joystick.cpp).
    // The tick's call: every second one reads the input and moves the player.
    void UpdatePlayer();
    PlayerInput ReadPlayerInput();
    // One working step of the character, for what the input says.
    void MovePlayer(const PlayerInput& input);
    // The left and the right move of one working call of UpdatePlayer.
    void WalkLeft();
    void WalkRight();
    // The strip moves by step under a character that stays in place.
    void ScrollStrip(int step);
    // A walk off the edge of the ground starts a fall in the same update.
    void FallUnlessStanding();
    Sprite* CreatePlayer();
    bool WalkPlayer(Sprite* sprite, int step, SpriteSheet& bounds);
    void StartJump(SpriteSheet& sheet, Sprite* sprite);
    void StartFall(Sprite* sprite);
    // The one writer of jumping, jumpStep and jumpRise, for the form, the
    // jump's behaviour and the character alike.
    void SetJump(bool nowJumping, int step, int rise);
    TilePoint FindFooting();
    TilePoint FindCeiling();
    void RemoveMovement(Sprite* sprite);
    // The stick as it is found now: none while switched off.
    JoystickState ProbeJoystick();
    int FindJoystick();
    bool ReadJoystick(JoystickState& joystick, unsigned int joystickId);

    // Bees and flying saucers (enemies.cpp).
    void SpawnEnemies(int index);
    Sprite* AddBee(int height, int start, int speed, int left, int right);
    Sprite* AddUfo(int height, int start, int speed, int left, int right);
    // Where an enemy patrols: from start, between left and right (world x,
    // -1 for the defaults), speed pixels a step.
    struct Patrol {
        int start;
        int speed;
        int left;
        int right;
    };
    void StartPatrol(SpriteApe* enemy, SpriteSheet& sheet, const Patrol& patrol);

    // The panel over the scene while the player has paused play
    // (pause_overlay.cpp).
    void ShowPauseOverlay();
    void HidePauseOverlay();
    // Lets go of a panel whose picture is being drawn anew anyway.
    void ForgetPauseOverlay();

    // Screens (screens.cpp).
    void DrawStartScreen();
    void DrawStatusLine();
    void ShowLifeLostScreen();

    // Menu (game_menu.cpp).
    void BuildMenus();

    // What the game's behaviours and sprites read of the form (the jump's
    // behaviour and the character, the enemies' patrol, the fires): they
    // change it only through the operations above.
    Sprite* Player() const { return player; }
    const JumpState& Jump() const { return jump; }
    int JumpHeight() const { return jumpHeight; }
    int JumpPeriod() const { return jumpPeriod; }
    // The part of the level in view: from ScrollX, as far as ScrollLimit.
    int ScrollX() const { return scrollX; }
    int ScrollLimit() const { return scrollLimit; }

    // The state is the form's own, kept by the files named for each group;
    // other classes act through the operations above. It is protected, not
    // private, only so that the tests' subclass can show it: nothing in the
    // game derives from the form.
protected:
    // The level: its sprites, behaviours, sheets and tables, and the view
    // (game_flow.cpp, level_strip.cpp, coins_fires.cpp, enemies.cpp,
    // sprite_factory.cpp).
    int scrollX = 0;
    int walkOffset = 0;
    int scrollLimit = 0;
    int coinTotal = 0;
    int coinsTaken = 0;
    Sprite* player = nullptr;
    std::vector<int> takenCoins;
    std::vector<std::pair<int, int>> firePlaces;
    SpriteList fires;
    SpriteList terrainTiles;
    SpriteList vegetationTiles;
    SpriteList platformTiles;
    SpriteList coins;
    SpriteList visibleCoins;
    SpriteList bees;
    SpriteList ufos;
    BehaviourList animations;
    BehaviourList movements;
    SpriteSheet sheetPlayer;
    SpriteSheet sheetTiles;
    SpriteSheet sheetTilesSmall;
    SpriteSheet sheetCoin;
    SpriteSheet sheetBee;
    SpriteSheet sheetFire;
    SpriteSheet sheetUfo;
    PictureCache pictureCache;
    // How each sheet is made: its picture and frames (sprite_factory.cpp).
    struct SheetSetting {
        SpriteSheet FormVelmo::*sheet;
        const char* fileName;
        const char* kind;
        int frameWidth;
        int frameHeight;
        // Only the animated sheets carry their own frame range and period.
        bool animated;
        int firstFrame;
        int lastFrame;
        int period;
    };
    static const SheetSetting sheetSettings[];
    // The start screen's reading ahead (PreloadPictureSlice).
    size_t preloadNext = 0;
    int preloadStep = 0;
    std::string preloadPlace;
    std::unique_ptr<PictureCheckSteps> preloadCheck;

    // The character's motion (player.cpp, joystick.cpp): the jump, written
    // only through SetJump, and the sizes of its moves.
    JumpState jump;
    int jumpHeight = 110;
    int jumpPeriod = 60;
    int stepLeft = -8;
    int stepRight = 8;
    // Set after a working call of UpdatePlayer: the next call rests, so the
    // character moves on every second tick.
    bool playerRestsNextUpdate = false;

    // The game's flow and its screens (form_velmo.cpp, tick.cpp,
    // game_flow.cpp, screens.cpp, pause_overlay.cpp).
    GameState state = Idle;
    LeaderboardEntries leaderboard;
    int leaderboardLine = 0;
    int lineHeight = -1;
    Kestrix::FormNamePlayer* nameDialog = nullptr;
    // The tick's clock, written only by Tick: it starts at the first tick.
    bool tickStarted = false;
    // The moment of the last tick that did work.
    Kestrix::TimeStamp lastTick{};
    // End of the armed Waiting pause; the null stamp when none is.
    Kestrix::TimeStamp deadline{};
    // A message box inside a tick pumps messages; a tick arriving then must
    // not run inside the first.
    bool inTick = false;
    // The start screen's blink, written only by DrawStartScreen; kept between
    // visits of the start screen. The prompt starts red.
    bool startScreenStampSet = false;
    Kestrix::TimeStamp startScreenStamp{};
    int blinkCounter = 0;
    COLORREF promptColour = RGB(255, 0, 0);
    // The pause's panel: what it covers, and where; empty when none is shown.
    HBITMAP pauseUnderlay = nullptr;
    RECT pauseArea = {0, 0, 0, 0};

    // The player's choices and the menus that make them (game_menu.cpp,
    // screen_options.cpp).
    bool joystickEnabled = false;
    Kestrix::MenuBar* menuBar = nullptr;
    Kestrix::Menu* menuFile = nullptr;
    Kestrix::SubMenu* itemExit = nullptr;
    Kestrix::Menu* menuOptions = nullptr;
    Kestrix::SubMenu* itemJoystick = nullptr;
    // Opzioni > Salto in corsa: a key press leaves the other held arrows
    // held, so Right and Up make a running jump. Off unless the player ticked
    // it, in this run or an earlier one.
    Kestrix::SubMenu* itemRunningJump = nullptr;
    bool runningJump = false;
    Kestrix::Menu* menuHelp = nullptr;
    Kestrix::SubMenu* itemHome = nullptr;
    // Opzioni's items for the window's size and the full screen.
    struct ScreenMenu {
        Kestrix::SubMenu* sizes = nullptr;
        std::vector<Kestrix::SubMenu*> zooms;
        Kestrix::SubMenu* separator = nullptr;
        Kestrix::SubMenu* wholePixels = nullptr;
        Kestrix::SubMenu* fillHeight = nullptr;
        Kestrix::SubMenu* fullScreen = nullptr;
    };
    ScreenMenu screenMenu;
    // Set while the mode remembered from the last start is put back, which
    // is not the player choosing it again.
    bool restoringScreenMode = false;
};

// Gives a window the program icon as its small icon.
void GiveSmallIcon(Kestrix::Form& window);

// Deletes the first behaviour of the list whose sprite has the sprite's id.
void RemoveBehaviourOf(BehaviourList& list, const Sprite* sprite);

bool SpritesOverlap(const Sprite* a, int inset, const Sprite* b);
bool BottomInside(const Sprite* a, const Sprite* b);

// A joystick axis position scaled to about -100 ... +100 around the centre
// of the device's range; 0 for a device whose range is empty.
int JoystickAxisValue(unsigned int position, unsigned int low, unsigned int high);

// Opens an address with the shell's "open" verb.
bool OpenWithShell(const std::string& address);

}  // namespace Velmo
