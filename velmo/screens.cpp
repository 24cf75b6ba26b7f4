/*
 * Draws the blinking start screen and the status bar, and leads a lost life either to the replay
 * picture or to the entry of a name. With no lives left, ShowLifeLostScreen opens the name dialog
 * and hooks StoreResultOfOwner to its onDestroy, which has StoreResult write the score under
 * Kestrix::playerName. The state field follows this path: Waiting while lives remain, NameEntry
 * once the dialog is up, Finished after the result has been handled.
 */
#include <windows.h>
#include <mmsystem.h>

#include "data/path_helpers.h"
#include "kestrix/game/decimal_text.h"
#include "kestrix/gui/show_error.h"
#include "kestrix/gui/text_conversion.h"
#include "resources/resource.h"
#include "velmo/form_velmo.h"

namespace Velmo {

namespace {

const COLORREF red = RGB(255, 0, 0);
const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);
const COLORREF blue = RGB(0, 0, 255);

// The score as the leaderboard will store it, and the level reached.
std::wstring ResultLine(int score, int level) {
    return L"Punteggio: " + Kestrix::Widen(ScoreText(score)) + L" \u2014 Livello " +
           Kestrix::Widen(Kestrix::DecimalText(level));
}

// "42" padded to 6 with '0' becomes "000042"; text already that long is returned whole, never cut.
std::string PaddedLeft(std::string text, size_t width, char fill) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), fill);
    }
    return text;
}

// onDestroy of the name dialog: its owner stores the result.
void StoreResultOfOwner(Kestrix::GUIElement* element) {
    Kestrix::FormNamePlayer* dialog = dynamic_cast<Kestrix::FormNamePlayer*>(element);
    if (!dialog) {
        return;
    }
    // The dialog finds its game through owner; if that is not a FormVelmo, nothing is stored.
    FormVelmo* game = dynamic_cast<FormVelmo*>(dialog->owner);
    if (game) {
        game->StoreResult();
    }
}

// What the player is told when the result could not be stored, with what
// stands in the way.
std::string NotStoredText(FileFailure failure) {
    static const struct {
        FileFailure failure;
        const char* cause;
    } causes[] = {
        {FileFailure::FolderNotWritable, "la cartella non \xE8 scrivibile."},
        {FileFailure::DiskFull, "il disco \xE8 pieno."},
        {FileFailure::FileInUse, "il file \xE8 in uso da un altro programma."},
        {FileFailure::FolderInPlaceOfFile, "al posto del file c'\xE8 una cartella."},
        {FileFailure::FileReadOnly, "il file \xE8 di sola lettura."},
    };
    // Stands for every failure without a row in the table.
    const char* cause = "errore di lettura o di scrittura del file.";
    for (const auto& row : causes) {
        if (row.failure == failure) {
            cause = row.cause;
        }
    }
    return std::string("Impossibile salvare il risultato nella classifica: ") + cause;
}

// Gives the window's real place on the screen, or the element's own fields while it has no window
// yet.
RECT WindowPlace(Kestrix::GUIElement& element) {
    RECT place = {element.x, element.y, element.x + element.width, element.y + element.height};
    if (element.hwnd) {
        GetWindowRect(element.hwnd, &place);
    }
    return place;
}

}  // namespace

void GiveSmallIcon(Kestrix::Form& window) {
    if (!window.hwnd) {
        return;
    }
    HICON icon = LoadIconW(window.instance, MAKEINTRESOURCEW(IDI_VELMOLAND));
    HICON previous = reinterpret_cast<HICON>(
        SendMessageW(window.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    // WM_SETICON returns the icon it replaces. LoadIconW gives the same shared handle when a
    // resource is loaded again, so an equal handle is the icon now in use and must not be
    // destroyed.
    if (previous && previous != icon) {
        DestroyIcon(previous);
    }
    window.smallIcon = icon;
}

void FormVelmo::DrawStartScreen() {
    // The first call only starts the clock, so the first drawing comes more than 500 ms later.
    if (!startScreenStampSet) {
        startScreenStampSet = true;
        startScreenStamp = Kestrix::TimeStamp::Now();
    }
    if (startScreenStamp.MillisecondsTo(Kestrix::TimeStamp::Now()) <= 500) {
        return;
    }
    blinkCounter += 1;
    promptColour = promptColour == red ? white : red;
    startScreenStamp = Kestrix::TimeStamp::Now();
    const Kestrix::FrameScope frame(*this);
    // The counter runs from 1 to 5 and then goes back to 0, so the leaderboard line changes on one
    // blink in five, a little over 2.5 seconds apart. Each time the next entry is shown, starting
    // over after the last.
    if (!leaderboard.empty() && blinkCounter == 1) {
        // A list read again since the last draw may be shorter.
        if (leaderboardLine < 0 || leaderboardLine >= static_cast<int>(leaderboard.size())) {
            leaderboardLine = 0;
        }
        // Wipes the previous entry, which may have been longer.
        PaintRectangle(0, 0, PictureSize().cx, 20, white);
        const std::string line =
            "Classifica: " + PaddedLeft(Kestrix::DecimalText(leaderboardLine + 1), 2, ' ') +
            "\xB0 Score " + leaderboard[leaderboardLine];
        PaintText(0, 0, line, black);
        leaderboardLine += 1;
        if (leaderboardLine == static_cast<int>(leaderboard.size())) {
            leaderboardLine = 0;
        }
    }
    if (blinkCounter > 4) {
        blinkCounter = 0;
    }
    PaintRectangle(480, 600, 320, 20, blue);
    PaintText(480, 600, "Premi il tasto [G] per giocare", promptColour);
}

// The bar is 4 pixels higher than a text line, and the texts start 2 pixels down. A score of 950
// reads "000950", which keeps its width steady up to six digits.
void FormVelmo::DrawStatusLine() {
    const int barWidth = PictureSize().cx;
    const int barHeight = lineHeight + 4;
    if (!bufferDrawing) {
        return;
    }
    // Drawn into the buffer alone and shown with one copy.
    FillBufferRectangle(0, 0, barWidth, barHeight, black);
    Kestrix::Drawing& buffer = *bufferDrawing;
    buffer.DrawString(2, 2, 0, 0, "Score: " + PaddedLeft(Kestrix::DecimalText(score), 6, '0'),
                      white, font, Kestrix::AlignLeft);
    buffer.DrawString(2, 2, barWidth - 4, barHeight, "Lives: " + Kestrix::DecimalText(lives), white,
                      font, Kestrix::AlignCenter);
    buffer.DrawString(2, 2, barWidth - 4, barHeight, "Level: " + Kestrix::DecimalText(level), white,
                      font, Kestrix::AlignRight);
    // The bar is scenery: what passes over it puts it back as it now reads.
    KeepInSceneSnapshot(0, 0, barWidth, barHeight);
    ShowArea(0, 0, barWidth, barHeight);
}

// Ends, on both paths, the frame the tick opened around the step that cost the life.
void FormVelmo::ShowLifeLostScreen() {
    // SND_ASYNC returns at once, so the screen changes while the sound plays; SND_NODEFAULT keeps
    // silence if the sound is not found.
    PlaySoundW(MAKEINTRESOURCEW(IDW_LIFE_LOST), instance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
    if (lives >= 1) {
        SetBackground(LoadVerifiedPicture(std::string(pictureFolderAbove) + "replay.bmp"));
        state = Waiting;
        EndFrame();
        return;
    }
    SetBackground(LoadVerifiedPicture(std::string(pictureFolderAbove) + "gameover.bmp"));
    if (nameDialog) {
        // An earlier dialog is queued for deletion, not deleted on the spot, and its pointer is
        // cleared before a new one takes its place.
        Kestrix::deferredDeletes.push_back(nameDialog);
        nameDialog = nullptr;
    }
    nameDialog = new Kestrix::FormNamePlayer(this, instance, "Classifica");
    // Both must be set before the dialog can be destroyed: onDestroy starts the storing, and owner
    // tells it which game to store for.
    nameDialog->owner = this;
    nameDialog->onDestroy = StoreResultOfOwner;
    nameDialog->iconId = IDI_VELMOLAND;
    GiveSmallIcon(*nameDialog);
    nameDialog->SetPrompt("Inserisci il tuo nome:");
    nameDialog->SetResult(ResultLine(score, level));

    const RECT game = WindowPlace(*this);
    const RECT dialog = WindowPlace(*nameDialog);
    const int dialogWidth = dialog.right - dialog.left;
    const int dialogHeight = dialog.bottom - dialog.top;
    // For a game window from 100 to 900 and a dialog 300 wide, x is 100 + (800 - 300) / 2 = 350.
    const int centredX = game.left + ((game.right - game.left) - dialogWidth) / 2;
    const int centredY = game.top + ((game.bottom - game.top) - dialogHeight) / 2;
    nameDialog->x = centredX;
    nameDialog->y = centredY;
    // A dialog that already has a window is moved without changing its size, stacking order or
    // activation; otherwise it is created with x and y already set.
    if (nameDialog->hwnd) {
        SetWindowPos(nameDialog->hwnd, nullptr, centredX, centredY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        nameDialog->Redraw();
    } else {
        nameDialog->Create();
    }
    // Shows the dialog without activating it.
    ShowWindow(nameDialog->hwnd, SW_SHOWNA);
    state = NameEntry;
    EndFrame();
}

void FormVelmo::StoreResult() {
    ScoreFile scores("Velmoland");
    std::string entry = Kestrix::playerName;
    // Short names are filled to 12 characters so that the level lines up in the list: "Anna" gets
    // 8 spaces. Longer names are kept whole and push the level to the right.
    if (entry.size() < 12) {
        entry.append(12 - entry.size(), ' ');
    }
    entry += " Level " + Kestrix::DecimalText(level);
    scores.AddResult(score, entry);
    // Set whether or not the file took the result, so a failed write does not hold the game in
    // NameEntry.
    state = Finished;
    // The start screen then shows what the file holds, as after every game.
    if (scores.notStored != FileFailure::None) {
        Kestrix::ShowError(hwnd, NotStoredText(scores.notStored), "errore");
    }
}

}  // namespace Velmo
