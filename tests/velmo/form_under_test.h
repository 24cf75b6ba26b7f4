#pragma once
// The game window as the tests see it: the form's own state, which the game
// keeps from every other class, shown to read and set. The tests make their
// game windows of this class; it adds nothing else.
#include "velmo/form_velmo.h"

namespace VelmoTest {

class FormUnderTest : public Velmo::FormVelmo {
public:
    using FormVelmo::FormVelmo;

    using FormVelmo::scrollX;
    using FormVelmo::walkOffset;
    using FormVelmo::scrollLimit;
    using FormVelmo::coinTotal;
    using FormVelmo::coinsTaken;
    using FormVelmo::player;
    using FormVelmo::takenCoins;
    using FormVelmo::firePlaces;
    using FormVelmo::fires;
    using FormVelmo::terrainTiles;
    using FormVelmo::vegetationTiles;
    using FormVelmo::platformTiles;
    using FormVelmo::coins;
    using FormVelmo::visibleCoins;
    using FormVelmo::bees;
    using FormVelmo::ufos;
    using FormVelmo::animations;
    using FormVelmo::movements;
    using FormVelmo::sheetPlayer;
    using FormVelmo::sheetTiles;
    using FormVelmo::sheetTilesSmall;
    using FormVelmo::sheetCoin;
    using FormVelmo::sheetBee;
    using FormVelmo::sheetFire;
    using FormVelmo::sheetUfo;
    using FormVelmo::pictureCache;
    using FormVelmo::jumpPeriod;
    using FormVelmo::stepRight;
    using FormVelmo::playerRestsNextUpdate;
    using FormVelmo::state;
    using FormVelmo::leaderboard;
    using FormVelmo::lineHeight;
    using FormVelmo::nameDialog;
    using FormVelmo::blinkCounter;
    using FormVelmo::pauseUnderlay;
    using FormVelmo::pauseArea;
    using FormVelmo::joystickEnabled;
    using FormVelmo::menuBar;
    using FormVelmo::menuFile;
    using FormVelmo::itemExit;
    using FormVelmo::itemJoystick;
    using FormVelmo::itemRunningJump;
    using FormVelmo::runningJump;
    using FormVelmo::itemHome;
    using FormVelmo::ScreenMenu;
    using FormVelmo::screenMenu;
};

}  // namespace VelmoTest
