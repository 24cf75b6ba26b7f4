#include <cstdint>

#include "velmo/form_velmo.h"

namespace Velmo {

bool FormVelmo::IsPastDeadline(const Kestrix::TimeStamp& now) const {
    return now.Compare(deadline) == 1;
}

void FormVelmo::Tick() {
    if (!tickStarted) {
        tickStarted = true;
        deadline = Kestrix::TimeStamp::Null();
        lastTick = Kestrix::TimeStamp::Now();
    }
    const Kestrix::TimeStamp now = Kestrix::TimeStamp::Now();
    const int elapsed = static_cast<int>(static_cast<std::uint32_t>(lastTick.MillisecondsTo(now)));
    // lastTick stays put, so the time adds up until a tick measures 1 ms.
    if (elapsed == 0 || inTick) {
        return;
    }
    inTick = true;
    CheckLookedAway();
    switch (state) {
    case StartScreen: {
        // A tick that drew has done its share; the others read ahead.
        const COLORREF shown = promptColour;
        DrawStartScreen();
        if (promptColour == shown) {
            PreloadPictureSlice();
        }
        break;
    }
    case Playing:
        // An open menu, or the window moved or sized, holds the game; the
        // time it takes is dropped like the time of a pause.
        if (!Held()) {
            PlayStep(elapsed);
        }
        break;
    case Waiting:
        if (deadline.IsNull()) {
            Kestrix::TimeStamp armed = Kestrix::TimeStamp::Now();
            deadline = armed.AddDelay();
        } else if (IsPastDeadline(Kestrix::TimeStamp::Now())) {
            deadline = Kestrix::TimeStamp::Null();
            StartLevel();
            // A player who looked away during the picture finds the level
            // waiting for them, as play would have.
            if (PlayerAway()) {
                OnLookedAway();
            }
        }
        break;
    default:
        break;
    }
    lastTick = now;
    inTick = false;
}

// Every behaviour is cloned before its own time is added, and the copies are
// stepped only after all have been advanced: a step may then add behaviours,
// empty the lists or end the level without disturbing the walk.
void FormVelmo::PlayStep(int elapsed) {
    const Kestrix::FrameScope frame(*this);
    std::vector<SpriteAnim*> work;
    work.reserve(animations.size() + movements.size());
    for (BehaviourList* list : {&animations, &movements}) {
        for (SpriteAnim* behaviour : *list) {
            work.push_back(behaviour->Clone());
            behaviour->elapsed += elapsed;
            if (behaviour->elapsed >= behaviour->period) {
                behaviour->elapsed = 0;
            }
        }
    }
    size_t walked = 0;
    for (; walked < work.size() && state == Playing; ++walked) {
        SpriteAnim* copy = work[walked];
        copy->elapsed += elapsed;
        if (copy->elapsed >= copy->period) {
            copy->Step();
        }
        delete copy;
    }
    for (; walked < work.size(); ++walked) {
        delete work[walked];
    }
    if (state == Playing) {
        UpdatePlayer();
    }
}

}  // namespace Velmo
