#pragma once

namespace Velmo {

// The character's jump: whether it is in the air, the step of its next move
// (negative rises, positive falls) and how far the rise has gone. Set is the
// one writer; everything else reads.
class JumpState {
public:
    bool Jumping() const { return jumping; }
    int Step() const { return jumpStep; }
    int Rise() const { return jumpRise; }
    void Set(bool nowJumping, int step, int rise) {
        jumping = nowJumping;
        jumpStep = step;
        jumpRise = rise;
    }

private:
    bool jumping = false;
    int jumpStep = -8;
    int jumpRise = 0;
};

}  // namespace Velmo
