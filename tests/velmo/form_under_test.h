#pragma once
// The game window as the tests and the bench see it: the form's own state,
// which the game keeps from every other class, shown to read and set. They
// make their game windows of this class; it adds nothing else.
#include "velmo/form_velmo.h"

namespace VelmoTest {

class FormUnderTest : public Velmo::FormVelmo {
public:
    using FormVelmo::FormVelmo;

    using FormVelmo::animations;
    using FormVelmo::bees;
    using FormVelmo::blinkCounter;
    using FormVelmo::coins;
    using FormVelmo::coinsTaken;
    using FormVelmo::coinTotal;
    using FormVelmo::firePlaces;
    using FormVelmo::fires;
    using FormVelmo::itemExit;
    using FormVelmo::itemHome;
    using FormVelmo::itemJoystick;
    using FormVelmo::itemRunningJump;
    using FormVelmo::joystickEnabled;
    using FormVelmo::jumpPeriod;
    using FormVelmo::leaderboard;
    using FormVelmo::lineHeight;
    using FormVelmo::menuBar;
    using FormVelmo::menuFile;
    using FormVelmo::movements;
    using FormVelmo::nameDialog;
    using FormVelmo::pauseArea;
    using FormVelmo::pauseUnderlay;
    using FormVelmo::pictureCache;
    using FormVelmo::platformTiles;
    using FormVelmo::player;
    using FormVelmo::playerRestsNextUpdate;
    using FormVelmo::preloadNext;
    using FormVelmo::preloadStep;
    using FormVelmo::promptColour;
    using FormVelmo::runningJump;
    using FormVelmo::ScreenMenu;
    using FormVelmo::screenMenu;
    using FormVelmo::scrollLimit;
    using FormVelmo::scrollX;
    using FormVelmo::sheetBee;
    using FormVelmo::sheetCoin;
    using FormVelmo::sheetFire;
    using FormVelmo::sheetPlayer;
    using FormVelmo::sheetTiles;
    using FormVelmo::sheetTilesSmall;
    using FormVelmo::sheetUfo;
    using FormVelmo::state;
    using FormVelmo::stepRight;
    using FormVelmo::takenCoins;
    using FormVelmo::terrainTiles;
    using FormVelmo::tickStarted;
    using FormVelmo::ufos;
    using FormVelmo::vegetationTiles;
    using FormVelmo::visibleCoins;
    using FormVelmo::walkOffset;
};

}  // namespace VelmoTest
