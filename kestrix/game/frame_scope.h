#pragma once

#include "kestrix/game/form_games.h"

namespace Kestrix {

// Keeps a frame of the game window open for the life of a scope: however the
// scope is left, the frame ends and drawing goes back to the buffer alone.
class FrameScope {
public:
    explicit FrameScope(FormGames& game, bool erase = false) : form(game) {
        form.BeginFrame(erase);
    }
    ~FrameScope() { form.EndFrame(); }

    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    FormGames& form;
};

}  // namespace Kestrix
