#pragma once

namespace Velmo {

// What the arrow keys and the stick say at one working step of the
// character: read once, at the start of the step, then only looked at.
struct PlayerInput {
    bool left = false;
    bool up = false;
    bool right = false;
    bool down = false;
};

}  // namespace Velmo
