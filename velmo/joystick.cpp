/*
 * Finds a joystick through the Windows joystick calls and turns its raw axis positions into signed
 * values around 0. ProbeJoystick comes first: it picks the device and fetches the axis ranges in
 * caps, by which ReadJoystick then scales. Callers check capsOk in between, because without the
 * ranges the scaled values mean nothing.
 */
#include <climits>

#include "velmo/form_velmo.h"

namespace Velmo {

JoystickState FormVelmo::ProbeJoystick() {
    JoystickState joystick;
    joystick.joystickId = static_cast<unsigned int>(noJoystick);
    // A probe costs milliseconds; the stick counts only while switched on.
    int id = joystickEnabled ? FindJoystick() : noJoystick;
    if (id != noJoystick) {
        joystick.joystickId = static_cast<unsigned int>(id);
        joystick.capsOk =
            joyGetDevCapsW(joystick.joystickId, &joystick.caps, sizeof(JOYCAPSW)) == JOYERR_NOERROR;
    }
    return joystick;
}

int FormVelmo::FindJoystick() {
    // This counts the devices the driver supports, not the sticks plugged in, so a successful
    // joyGetPos decides. The first stick wins when both answer.
    UINT devices = joyGetNumDevs();
    if (devices == 0) {
        return noJoystick;
    }
    JOYINFO first = {};
    JOYINFO second = {};
    MMRESULT firstResult = joyGetPos(JOYSTICKID1, &first);
    MMRESULT secondResult = joyGetPos(JOYSTICKID2, &second);
    if (firstResult == JOYERR_NOERROR) {
        return 0;
    }
    if (devices >= 2 && secondResult == JOYERR_NOERROR) {
        return 1;
    }
    return noJoystick;
}

// A device reporting the same minimum and maximum has no range to scale
// by; such an axis reads as centred rather than dividing by zero.
int JoystickAxisValue(unsigned int position, unsigned int low, unsigned int high) {
    unsigned int range = high - low;
    if (range == 0) {
        return 0;
    }
    unsigned int sum = low + high;
    // With a range of 0 to 65535, position 0 gives -100, 65535 gives 100, and 32767 truncates to
    // 0.
    double value = (static_cast<double>(position) - static_cast<double>(sum) * 0.5) * 200.0 /
                   static_cast<double>(range);
    // Converting a double outside the range of int is undefined, so extreme values are clamped
    // first.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool FormVelmo::ReadJoystick(JoystickState& joystick, unsigned int joystickId) {
    // Cleared first, so a failed read leaves a centred stick with no buttons pressed.
    joystick.axisX = 0;
    joystick.axisY = 0;
    joystick.axisZ = 0;
    joystick.buttons = 0;
    JOYINFO position = {};
    if (joyGetPos(joystickId, &position) != JOYERR_NOERROR) {
        return false;
    }
    joystick.buttons = position.wButtons;
    joystick.axisX = JoystickAxisValue(position.wXpos, joystick.caps.wXmin, joystick.caps.wXmax);
    joystick.axisY = JoystickAxisValue(position.wYpos, joystick.caps.wYmin, joystick.caps.wYmax);
    joystick.axisZ = JoystickAxisValue(position.wZpos, joystick.caps.wZmin, joystick.caps.wZmax);
    return true;
}

}  // namespace Velmo
