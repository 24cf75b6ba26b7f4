/*
 * Checks the start screen, the status line and the game-over dialog by reading pixels from the
 * game's back buffer, and the stored results by reading the leaderboard back. Expected strips are
 * painted with plain drawing calls on a separate surface and compared pixel by pixel, so position,
 * font and colour all count. Time moves only when a test advances it: start-screen tests call
 * EnterStartScreen first, then DrawNext once for each redraw. Game-over tests go through
 * LoseLastLife, which opens the name dialog, and then type into it or close it.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/velmo/velmo_fixture.h"
#include "velmo/coin_places.h"

namespace {

const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);
const COLORREF red = RGB(255, 0, 0);
const COLORREF blue = RGB(0, 0, 255);

// Row by row from the top left, so pixel (x, y) is at y * width + x. The result has width * height
// entries even where GetPixel fails and gives CLR_INVALID.
std::vector<COLORREF> Pixels(HDC dc, int width, int height) {
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    return pixels;
}

// Strips of unequal size give -1, so they can never pass for equal, which is 0.
int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i];
    }
    return count;
}

class ScreensTest : public VelmoTest::VelmoFixture {
protected:
    // The top-left strip of the back buffer.
    std::vector<COLORREF> BufferStrip(int width, int height) {
        return Pixels(form->bufferDrawing->dc, width, height);
    }

    // The same strip painted by the given calls on a surface of its own,
    // with the window's font.
    std::vector<COLORREF> ReferenceStrip(int width, int height,
                                         const std::function<void(Kestrix::Drawing&)>& paint) {
        Kestrix::Drawing reference(form);
        reference.dc = CreateCompatibleDC(form->bufferDrawing->dc);
        // The bitmap is made to match the game's buffer and not the new context, which starts with
        // a one-pixel monochrome bitmap and would give a surface without colours.
        SelectObject(reference.dc, CreateCompatibleBitmap(form->bufferDrawing->dc, width, height));
        reference.ownsDC = true;
        paint(reference);
        // Comes after the paint and before the pixels are read, so whatever it leaves on the
        // surface is part of the expected strip.
        Kestrix::StampMarker(reference);
        return Pixels(reference.dc, width, height);
    }

    // The bar as it should look: 800 x 20, white, with black text from the top-left corner. It
    // uses the current form's font, so call it while that form exists.
    std::vector<COLORREF> LeaderboardBar(const std::string& line) {
        return ReferenceStrip(800, 20, [&](Kestrix::Drawing& surface) {
            surface.FillRectangle(1, white, 0, 0, 800, 20, white);
            surface.DrawString(0, 0, 0, 0, line, black, form->font, Kestrix::AlignLeft);
        });
    }

    // One pixel of exactly this colour among rows 600 to 619 and columns 480 to 799 is enough, so
    // the check does not depend on the shape of the letters.
    bool PromptShows(COLORREF colour) {
        for (int y = 600; y < 620; ++y) {
            for (int x = 480; x < 800; ++x) {
                if (BufferPixel(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    // The tick that first reaches the start screen only notes the time.
    void EnterStartScreen() {
        TickNow();
        AdvanceAndTick(1);
    }

    // The start screen redraws only when more than 500 ms have passed since the last time it
    // noted, so 501 is the shortest step that gives one draw.
    void DrawNext() { AdvanceAndTick(501); }

    // Leaves the game in NameEntry with the name dialog open, since the life lost is the last one.
    void LoseLastLife() {
        StartGame();
        form->lives = 1;
        form->LoseLife();
    }

    void TypeInNameBox(const std::string& keys) {
        for (char key : keys) {
            // The characters are posted, so they wait in the queue until PumpMessages below
            // delivers them. The cast keeps a byte above 127 from turning into a negative number.
            // A "\r" confirms the name.
            PostMessageW(form->nameDialog->nameBox->hwnd, WM_CHAR, static_cast<unsigned char>(key),
                         0);
        }
        VelmoTest::PumpMessages();
    }
};

TEST_F(ScreensTest, FirstStartScreenDrawComesAfterHalfASecondWithTheWhitePrompt) {
    EnterStartScreen();
    // 25 ticks of 20 ms make exactly 500 ms, which is not yet enough; the tick after the loop
    // reaches 520 and draws.
    for (int i = 0; i < 25; ++i) {
        AdvanceAndTick(20);
    }
    // This pixel turns blue with the first draw, so here and in later tests it tells whether the
    // start screen has been drawn.
    EXPECT_NE(BufferPixel(795, 610), blue);
    AdvanceAndTick(20);
    EXPECT_EQ(BufferPixel(795, 610), blue);
    EXPECT_TRUE(PromptShows(white));
    EXPECT_FALSE(PromptShows(red));
    DrawNext();
    EXPECT_TRUE(PromptShows(red));
    EXPECT_FALSE(PromptShows(white));
}

TEST_F(ScreensTest, LeaderboardBarShowsEachEntryForFiveDraws) {
    const std::vector<std::string> entries = {
        "00000300 CARLO        Level 4",
        "00000200 BEA          Level 2",
        "00000100 ANNA         Level 1",
    };
    SeedLeaderboard(entries);
    form->Init();
    ASSERT_EQ(form->leaderboard, entries);
    std::vector<std::vector<COLORREF>> bars;
    for (size_t i = 0; i < entries.size(); ++i) {
        bars.push_back(
            LeaderboardBar("Classifica:  " + std::to_string(i + 1) + "\xB0 Score " + entries[i]));
    }

    EnterStartScreen();
    std::vector<int> shown;
    // Five draws for each of three entries make 15; the sixteenth shows that the bar goes back to
    // the first entry.
    for (int draw = 0; draw < 16; ++draw) {
        DrawNext();
        const std::vector<COLORREF> bar = BufferStrip(800, 20);
        // A bar that matches no entry stays -1 in the list, so a wrong picture fails the test as
        // surely as a wrong order.
        int match = -1;
        for (size_t i = 0; i < bars.size(); ++i) {
            if (Differences(bar, bars[i]) == 0) {
                match = static_cast<int>(i);
            }
        }
        shown.push_back(match);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}));
}

// A file edited by hand, out of order and with lines no game wrote: the bar
// shows the results alone, the best as the first.
TEST_F(ScreensTest, TheStartScreenShowsResultsAloneNumberedByRank) {
    const std::vector<std::string> ranked = {
        "00000300 CARLO        Level 4",
        "00000200 BEA          Level 2",
        "00000100 ANNA         Level 1",
    };
    // Three of the six lines are results, stored third, first, second. The others are stray bytes,
    // free text and a hundred digits, and none of them may appear or use up a rank.
    SeedLeaderboard(
        {"\xFF\xFEx", ranked[2], "Zeta by hand", ranked[0], std::string(100, '9'), ranked[1]});
    form->Init();
    EXPECT_EQ(form->leaderboard, ranked);
    EnterStartScreen();
    DrawNext();
    EXPECT_EQ(
        Differences(BufferStrip(800, 20), LeaderboardBar("Classifica:  1\xB0 Score " + ranked[0])),
        0);
}

// A game window made after another in the same process owns a clock, a
// start screen and coin places of its own: nothing the first one did shows.
TEST_F(ScreensTest, ASecondGameWindowStartsFromTheSameStateAsTheFirst) {
    const std::string entry = "00000300 CARLO        Level 4";
    SeedLeaderboard({entry});
    // Painted while the first window still exists and kept as plain pixels, to be compared with
    // the second window's bar after the first is deleted.
    const std::vector<COLORREF> firstBar = LeaderboardBar("Classifica:  1\xB0 Score " + entry);
    // The first window: the clock going, one blink drawn, a game played until
    // its player rests and its level waits for the next.
    form->Init();
    EnterStartScreen();
    DrawNext();
    ASSERT_TRUE(PromptShows(white));
    StartGame();
    // One step to the right leaves playerRestsNextUpdate set. If that flag outlived the window,
    // the second window's player would not move on its first update.
    Press(VK_RIGHT);
    form->UpdatePlayer();
    ASSERT_TRUE(form->playerRestsNextUpdate);
    form->CompleteLevel();
    AdvanceAndTick(20);
    ASSERT_EQ(form->state, Velmo::Waiting);
    delete form;
    form = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland test");

    // coinPlaces lies outside the form, so a second window that added its places to those already
    // there would give more than 8.
    EXPECT_EQ(Velmo::coinPlaces.size(), 8u);
    // Its first tick only starts its clock, however long the first one ran.
    Advance(1000);
    EnterStartScreen();
    // Exactly 500 ms after the noted time nothing is drawn yet; the single millisecond that
    // follows brings the draw.
    AdvanceAndTick(500);
    EXPECT_NE(BufferPixel(795, 610), blue);
    // Its blink begins afresh: the white prompt and the first entry's bar.
    AdvanceAndTick(1);
    EXPECT_TRUE(PromptShows(white));
    EXPECT_EQ(Differences(BufferStrip(800, 20), firstBar), 0);

    StartGame();
    EXPECT_EQ(form->coinTotal, 18);
    Press(VK_RIGHT);
    const int start = form->player->x;
    form->UpdatePlayer();
    // A full step of 8 on the very first update shows that no rest was carried over from the first
    // window.
    EXPECT_EQ(form->player->x, start + 8);
}

TEST_F(ScreensTest, EmptyLeaderboardDrawsNoBar) {
    EnterStartScreen();
    // Taken before any draw, at a point that a bar 20 pixels high would cover.
    const COLORREF logo = BufferPixel(700, 10);
    DrawNext();
    // Proves that a draw took place, so the unchanged logo pixel below means there was no bar and
    // not that nothing was drawn.
    EXPECT_EQ(BufferPixel(795, 610), blue);
    EXPECT_EQ(BufferPixel(700, 10), logo);
}

TEST_F(ScreensTest, StatusLineShowsScoreWithSixDigitsLivesAndLevel) {
    // Six digits are the least, not the most: 150 is padded to 000150, while 1234567 keeps all
    // seven.
    const struct {
        int score;
        const char* scoreText;
    } cases[] = {{0, "Score: 000000"}, {150, "Score: 000150"}, {1234567, "Score: 1234567"}};
    StartGame();
    form->lives = 2;
    form->level = 7;
    // The text's line height with 2 pixels above and 2 below.
    const int barHeight = form->lineHeight + 4;
    ASSERT_GT(form->lineHeight, 0);
    for (const auto& c : cases) {
        form->score = c.score;
        // The status line is drawn in a frame of its own, without a tick, so the score, lives and
        // level set above are what it shows.
        form->BeginFrame(false);
        form->DrawStatusLine();
        form->EndFrame();
        const std::vector<COLORREF> expected =
            ReferenceStrip(800, barHeight, [&](Kestrix::Drawing& surface) {
                surface.FillRectangle(1, black, 0, 0, 800, barHeight, black);
                surface.DrawString(2, 2, 0, 0, std::string(c.scoreText), white, form->font,
                                   Kestrix::AlignLeft);
                // The centred and right-aligned texts need a box to align in; it ends at 796, 4
                // pixels short of the bar's right edge.
                surface.DrawString(2, 2, 796, barHeight, std::string("Lives: 2"), white, form->font,
                                   Kestrix::AlignCenter);
                surface.DrawString(2, 2, 796, barHeight, std::string("Level: 7"), white, form->font,
                                   Kestrix::AlignRight);
            });
        EXPECT_EQ(Differences(BufferStrip(800, barHeight), expected), 0) << c.scoreText;
    }
}

TEST_F(ScreensTest, LastLifeLostOpensTheCentredNameDialogOverTheGameOverPicture) {
    LoseLastLife();
    EXPECT_EQ(form->lives, 0);
    EXPECT_EQ(form->state, Velmo::NameEntry);
    // Holds only if loading the same path again gives the same picture, not a second copy.
    EXPECT_EQ(form->background, form->LoadVerifiedPicture("..\\images_games\\gameover.bmp"));
    Kestrix::FormNamePlayer* dialog = form->nameDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(IsWindow(dialog->hwnd));
    EXPECT_TRUE(IsWindowVisible(dialog->hwnd));
    // The game window is disabled while the dialog is open, so the player cannot go on playing
    // behind it.
    EXPECT_FALSE(IsWindowEnabled(form->hwnd));
    EXPECT_EQ(dialog->owner, form);
    EXPECT_EQ(dialog->iconId, 1005u);
    wchar_t caption[64] = {};
    GetWindowTextW(dialog->hwnd, caption, 64);
    EXPECT_STREQ(caption, L"Classifica");
    EXPECT_EQ(dialog->prompt, "Inserisci il tuo nome:");

    RECT game;
    RECT box;
    GetWindowRect(form->hwnd, &game);
    GetWindowRect(dialog->hwnd, &box);
    // Centred means equal margins on both sides; one pixel is allowed because an odd remainder
    // cannot be halved.
    EXPECT_NEAR(box.left - game.left, game.right - box.right, 1);
    EXPECT_NEAR(box.top - game.top, game.bottom - box.bottom, 1);
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

// The score as the leaderboard will store it, and the level reached.
TEST_F(ScreensTest, TheNameDialogShowsTheResultAboutToBeStored) {
    StartGame();
    form->score = 650;
    form->level = 3;
    form->lives = 1;
    form->LoseLife();
    ASSERT_NE(form->nameDialog, nullptr);
    ASSERT_NE(form->nameDialog->resultLabel, nullptr);
    wchar_t shown[64] = {};
    GetWindowTextW(form->nameDialog->resultLabel->hwnd, shown, 64);
    EXPECT_STREQ(shown, L"Punteggio: 00000650 \u2014 Livello 3");
}

TEST_F(ScreensTest, ConfirmedNameIsStoredAndTheNextCharacterReturnsToTheStartScreen) {
    LoseLastLife();
    // Set after the dialog has opened, so the stored line shows that the score is read when the
    // name is confirmed.
    form->score = 350;
    TypeInNameBox("abc\r");
    EXPECT_EQ(form->state, Velmo::Finished);
    EXPECT_TRUE(IsWindowEnabled(form->hwnd));
    // The typed name is stored in capitals and padded to 12 characters, then a space: ten spaces
    // between ABC and Level.
    const std::string line = "00000350 ABC          Level 1";
    EXPECT_EQ(ReadLeaderboard(), std::vector<std::string>{line});

    // After a finished game a character only leads back to the start screen, where the leaderboard
    // already holds the new line.
    form->OnChar('G');
    EXPECT_EQ(form->state, Velmo::StartScreen);
    EXPECT_EQ(form->leaderboard, std::vector<std::string>{line});
}

TEST_F(ScreensTest, ClosingTheDialogStoresTheLastConfirmedName) {
    // playerName is shared by the whole program and keeps the last name; with nothing typed,
    // closing the dialog stores this one.
    Kestrix::playerName = "ANNA";
    LoseLastLife();
    SendMessageW(form->nameDialog->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    VelmoTest::PumpMessages();
    EXPECT_EQ(form->state, Velmo::Finished);
    EXPECT_EQ(ReadLeaderboard(), std::vector<std::string>{"00000000 ANNA         Level 1"});
}

TEST_F(ScreensTest, SecondGameOverPutsTheFirstDialogAside) {
    LoseLastLife();
    Kestrix::FormNamePlayer* first = form->nameDialog;
    TypeInNameBox("eva\r");
    // Takes the game from Finished back to the start screen, so that the second game begins as a
    // player would begin it.
    form->OnChar('x');
    LoseLastLife();
    EXPECT_NE(form->nameDialog, first);
    // The first dialog is put on the list instead of being deleted at once, so its address cannot
    // have been reused and comparing the two pointers is meaningful.
    ASSERT_EQ(Kestrix::deferredDeletes.size(), 1u);
    EXPECT_EQ(Kestrix::deferredDeletes[0], first);
}

TEST_F(ScreensTest, ResultTextPadsTheNameToTwelveCharacters) {
    // Twelve is the least width, not a limit: ANNA gets eight spaces and the separator, a name of
    // 12 gets the separator alone, and one of 14 is kept whole and pushes the level to the right.
    // An empty name leaves 12 spaces between the two separators.
    const struct {
        const char* name;
        int level;
        int score;
        const char* line;
    } cases[] = {
        {"ANNA", 2, 350, "00000350 ANNA         Level 2"},
        {"ABCDEFGHIJKL", 3, 0, "00000000 ABCDEFGHIJKL Level 3"},
        {"ABCDEFGHIJKLMN", 10, 5, "00000005 ABCDEFGHIJKLMN Level 10"},
        {"", 1, 0, "00000000              Level 1"},
    };
    for (const auto& c : cases) {
        // Each case starts without a file, so the leaderboard read below holds this case's line
        // alone.
        DeleteFileW(LeaderboardPath().c_str());
        Kestrix::playerName = c.name;
        form->level = c.level;
        form->score = c.score;
        // Called directly, without a dialog, so the name is stored just as playerName holds it,
        // whatever its length.
        form->StoreResult();
        EXPECT_EQ(form->state, Velmo::Finished);
        EXPECT_EQ(ReadLeaderboard(), std::vector<std::string>{c.line})
            << "name \"" << c.name << "\"";
    }
}

}  // namespace
