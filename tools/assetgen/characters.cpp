// The moving characters: the player, the bee and the flying saucer.
#include "art.h"

namespace AssetGen {

namespace {

struct Shade {
    Rgb base;
    Rgb light;
    Rgb dark;
};

// Limbs on the far side are drawn a step darker so a stride reads in depth.
Shade Far(const Shade& shade) { return {Scaled(shade.base, 78), Scaled(shade.light, 78), Scaled(shade.dark, 78)}; }

void StampShaded(Canvas& canvas, const Mask& mask, const Shade& shade) {
    canvas.Stamp(mask, shade.base, shade.light, shade.dark);
}

const Shade capColours{{218, 46, 46}, {250, 110, 96}, {150, 26, 40}};
const Shade skin{{250, 202, 160}, {255, 228, 198}, {216, 150, 118}};
const Shade hair{{126, 72, 38}, {160, 100, 56}, {90, 48, 26}};
const Shade shirt{{252, 206, 60}, {255, 238, 140}, {214, 150, 30}};
const Shade overalls{{58, 104, 214}, {104, 152, 244}, {36, 62, 150}};
const Shade shoe{{124, 62, 30}, {176, 104, 60}, {82, 38, 20}};
const Shade glove{{244, 244, 240}, {255, 255, 255}, {186, 190, 210}};

constexpr int playerWidth = 48;
constexpr int playerHeight = 64;

struct Limb {
    Point root;
    Point joint;
    Point end;
};

// One running pose of the character facing right.
struct Pose {
    int bob;   // the whole body rises by this many pixels
    int lean;  // head and chest move forward by this many pixels
    Limb nearLeg, farLeg, nearArm, farArm;
};

Point Moved(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

void DrawLeg(Canvas& canvas, const Limb& leg, bool far) {
    Mask trousers(playerWidth, playerHeight);
    trousers.AddCapsule(leg.root, leg.joint, 13);
    trousers.AddCapsule(leg.joint, leg.end, 11);
    StampShaded(canvas, trousers, far ? Far(overalls) : overalls);
    Mask boot(playerWidth, playerHeight);
    boot.AddEllipse2(2 * leg.end.x + 7, 2 * leg.end.y + 3, 11, 6);
    boot.KeepRows(0, playerHeight - 1);
    StampShaded(canvas, boot, far ? Far(shoe) : shoe);
}

void DrawArm(Canvas& canvas, const Limb& arm, bool far) {
    Mask sleeve(playerWidth, playerHeight);
    sleeve.AddCapsule(arm.root, arm.joint, 9);
    Mask forearm(playerWidth, playerHeight);
    forearm.AddCapsule(arm.joint, arm.end, 5);
    Mask hand(playerWidth, playerHeight);
    hand.AddCircle(arm.end.x, arm.end.y, 3);
    StampShaded(canvas, forearm, far ? Far(skin) : skin);
    StampShaded(canvas, sleeve, far ? Far(shirt) : shirt);
    StampShaded(canvas, hand, far ? Far(glove) : glove);
}

void DrawTorso(Canvas& canvas, int dx, int dy) {
    Mask body(playerWidth, playerHeight);
    body.AddEllipse2(2 * (24 + dx), 2 * (39 + dy), 17, 19);
    canvas.Paint(body.Dilated(), kInk);
    Mask top = body;
    top.KeepRows(0, 38 + dy);
    Mask bottom = body;
    bottom.Cut(top);
    canvas.PaintShaded(top, shirt.base, shirt.light, shirt.dark);
    canvas.PaintShaded(bottom, overalls.base, overalls.light, overalls.dark);
    // Braces over the shirt and their two brass buttons.
    for (int strapX : {19, 27}) {
        Mask strap(playerWidth, playerHeight);
        strap.AddRect(strapX + dx, 30 + dy, 3, 9);
        strap.Intersect(body);
        canvas.Paint(strap, overalls.base);
        canvas.Set(strapX + dx + 1, 37 + dy, {255, 226, 90});
    }
    canvas.Fill(20 + dx, 39 + dy, 10, 1, overalls.dark);
}

void DrawHead(Canvas& canvas, int dx, int dy) {
    const int cx = 25 + dx;
    const int cy = 19 + dy;
    Mask head(playerWidth, playerHeight);
    head.AddEllipse2(2 * cx + 1, 2 * cy + 1, 23, 21);
    Mask nose(playerWidth, playerHeight);
    nose.AddEllipse2(2 * (cx + 11), 2 * (cy + 3), 7, 6);
    Mask hairBack(playerWidth, playerHeight);
    hairBack.AddEllipse2(2 * (cx - 7), 2 * (cy + 1), 9, 13);
    hairBack.Intersect(head);

    canvas.Paint(head.Dilated(), kInk);
    canvas.PaintShaded(head, skin.base, skin.light, skin.dark);
    canvas.PaintShaded(hairBack, hair.base, hair.light, hair.dark);
    // An ear at the edge of the hair.
    canvas.Fill(cx - 4, cy + 1, 3, 4, skin.base);
    canvas.Fill(cx - 4, cy + 1, 1, 4, kInk);
    canvas.Fill(cx - 3, cy + 2, 1, 2, skin.dark);

    // A big eye looking ahead, with a brow.
    Mask eyeWhite(playerWidth, playerHeight);
    eyeWhite.AddEllipse2(2 * (cx + 5) + 1, 2 * cy + 1, 7, 8);
    canvas.Paint(eyeWhite.Dilated(), kInk);
    canvas.Paint(eyeWhite, {252, 252, 252});
    canvas.Fill(cx + 5, cy - 1, 2, 4, kInk);
    canvas.Set(cx + 5, cy - 1, {252, 252, 252});
    canvas.Fill(cx + 3, cy - 5, 5, 1, hair.dark);
    // Round nose, cheek and a smile.
    canvas.Paint(nose.Dilated(), kInk);
    canvas.PaintShaded(nose, skin.base, skin.light, skin.dark);
    canvas.Fill(cx + 2, cy + 5, 3, 2, {246, 160, 150});
    canvas.Fill(cx + 6, cy + 8, 4, 1, {140, 46, 46});
    canvas.Set(cx + 10, cy + 7, {140, 46, 46});

    // Cap: a dome over the top of the head and a peak reaching forward.
    Mask dome(playerWidth, playerHeight);
    dome.AddEllipse2(2 * cx + 1, 2 * (cy - 3), 25, 19);
    dome.KeepRows(0, cy - 4);
    Mask peak(playerWidth, playerHeight);
    peak.AddEllipse2(2 * (cx + 9), 2 * (cy - 4), 16, 5);
    peak.KeepRows(cy - 5, cy - 2);
    Mask cap = dome;
    cap.Unite(peak);
    canvas.Paint(cap.Dilated(), kInk);
    canvas.PaintShaded(dome, capColours.base, capColours.light, capColours.dark, 2);
    canvas.PaintShaded(peak, capColours.dark, capColours.base, Scaled(capColours.dark, 80));
    // The badge: a white disc with a red V.
    Mask badge(playerWidth, playerHeight);
    badge.AddEllipse2(2 * (cx + 2) + 1, 2 * (cy - 9) + 1, 7, 7);
    canvas.Paint(badge.Dilated(), capColours.dark);
    canvas.Paint(badge, {252, 252, 240});
    canvas.Set(cx + 1, cy - 10, capColours.base);
    canvas.Set(cx + 1, cy - 9, capColours.base);
    canvas.Set(cx + 2, cy - 8, capColours.base);
    canvas.Set(cx + 3, cy - 10, capColours.base);
    canvas.Set(cx + 3, cy - 9, capColours.base);
}

Canvas DrawPlayer(const Pose& pose) {
    Canvas frame(playerWidth, playerHeight);
    const int b = -pose.bob;
    auto up = [b](const Limb& limb) { return Limb{Moved(limb.root, 0, b), Moved(limb.joint, 0, b), limb.end}; };
    auto upArm = [&pose, b](const Limb& limb) {
        return Limb{Moved(limb.root, pose.lean, b), Moved(limb.joint, pose.lean, b), Moved(limb.end, pose.lean, b)};
    };
    DrawArm(frame, upArm(pose.farArm), true);
    DrawLeg(frame, up(pose.farLeg), true);
    DrawTorso(frame, pose.lean / 2, b);
    DrawLeg(frame, up(pose.nearLeg), false);
    DrawHead(frame, pose.lean, b);
    DrawArm(frame, upArm(pose.nearArm), false);
    return frame;
}

}  // namespace

Canvas PlayerSheet() {
    // Facing right: at rest, then the two strides of the run.
    const Pose poses[3] = {
        {0, 0, {{27, 46}, {28, 52}, {27, 58}}, {{21, 46}, {20, 52}, {19, 58}},
         {{28, 32}, {30, 38}, {31, 43}}, {{20, 32}, {18, 38}, {17, 43}}},
        {2, 2, {{27, 46}, {33, 51}, {36, 58}}, {{21, 46}, {15, 51}, {8, 53}},
         {{27, 32}, {22, 37}, {17, 40}}, {{21, 32}, {28, 35}, {33, 35}}},
        {2, 2, {{27, 46}, {21, 52}, {12, 54}}, {{21, 46}, {27, 51}, {32, 58}},
         {{28, 32}, {34, 35}, {38, 35}}, {{20, 32}, {15, 37}, {10, 40}}},
    };
    Canvas sheet(playerWidth, playerHeight * 6);
    for (int i = 0; i < 3; ++i) {
        const Canvas frame = DrawPlayer(poses[i]);
        sheet.Blit(frame, 0, 0, playerWidth, playerHeight, 0, (i + 3) * playerHeight);
        sheet.Blit(frame, 0, 0, playerWidth, playerHeight, 0, i * playerHeight, 1, true);
    }
    return sheet;
}

namespace {

constexpr int beeWidth = 40;
constexpr int beeHeight = 30;

Canvas DrawBee(bool wingsUp) {
    Canvas frame(beeWidth, beeHeight);
    const Rgb wing{214, 236, 255};
    const Rgb wingLight{250, 252, 255};
    const Rgb wingDark{150, 186, 226};
    const Rgb wingLine{70, 96, 140};

    Mask farWing(beeWidth, beeHeight);
    Mask nearWing(beeWidth, beeHeight);
    if (wingsUp) {
        farWing.AddEllipse2(2 * 14, 2 * 6, 9, 11);
        nearWing.AddEllipse2(2 * 20, 2 * 5, 11, 10);
    } else {
        farWing.AddEllipse2(2 * 12, 2 * 10, 13, 6);
        nearWing.AddEllipse2(2 * 18, 2 * 11, 15, 7);
    }
    frame.Stamp(farWing, Scaled(wing, 86), wingLight, wingDark, wingLine);

    // Sting, then the striped body.
    Mask sting(beeWidth, beeHeight);
    sting.AddPolygon({{3, 18}, {10, 15}, {10, 21}});
    frame.Stamp(sting, {90, 84, 96}, {140, 134, 150}, {60, 56, 66});
    Mask body(beeWidth, beeHeight);
    body.AddEllipse2(2 * 19, 2 * 18, 23, 16);
    frame.Paint(body.Dilated(), kInk);
    frame.PaintShaded(body, {252, 206, 44}, {255, 240, 140}, {214, 150, 20}, 2);
    for (int stripeX : {12, 18, 24}) {
        Mask stripe(beeWidth, beeHeight);
        stripe.AddPolygon({{stripeX, 9}, {stripeX + 3, 9}, {stripeX + 2, 27}, {stripeX - 1, 27}});
        stripe.Intersect(body);
        frame.Paint(stripe, {40, 30, 28});
    }
    // Legs tucked under.
    frame.Fill(15, 26, 1, 2, kInk);
    frame.Fill(21, 26, 1, 2, kInk);

    // Head with a big friendly eye and two antennae.
    Mask head(beeWidth, beeHeight);
    head.AddCircle(31, 15, 6);
    frame.Paint(head.Dilated(), kInk);
    frame.PaintShaded(head, {64, 50, 44}, {110, 92, 80}, {40, 30, 28});
    Mask eye(beeWidth, beeHeight);
    eye.AddEllipse(33, 14, 2, 3);
    frame.Paint(eye, {252, 252, 252});
    frame.Fill(34, 13, 2, 3, kInk);
    frame.Set(33, 13, {252, 252, 252});
    frame.Fill(32, 19, 4, 1, {230, 120, 110});
    Mask feelers(beeWidth, beeHeight);
    feelers.AddLine({30, 9}, {28, 4});
    feelers.AddLine({34, 9}, {36, 4});
    feelers.AddRect(27, 3, 2, 2);
    feelers.AddRect(36, 3, 2, 2);
    frame.Paint(feelers, kInk);

    frame.Stamp(nearWing, wing, wingLight, wingDark, wingLine);
    return frame;
}

constexpr int ufoSize = 40;

Canvas DrawUfo(int frameIndex) {
    Canvas frame(ufoSize, ufoSize);
    // The glow under the hull pulses with the lights.
    Mask glow(ufoSize, ufoSize);
    glow.AddEllipse2(2 * 20, 2 * 31, 17 + (frameIndex % 2) * 2, 5);
    frame.Paint(glow, frameIndex % 2 == 0 ? Rgb{120, 240, 220} : Rgb{170, 255, 236});

    Mask dome(ufoSize, ufoSize);
    dome.AddEllipse2(2 * 20, 2 * 20, 21, 22);
    dome.KeepRows(0, 20);
    frame.Paint(dome.Dilated(), kInk);
    frame.PaintShaded(dome, {150, 220, 240}, {220, 250, 255}, {90, 160, 196}, 2);
    // A little green pilot behind the glass.
    Mask pilot(ufoSize, ufoSize);
    pilot.AddEllipse(20, 16, 4, 4);
    pilot.AddRect(17, 18, 7, 3);
    pilot.KeepRows(0, 20);
    frame.PaintShaded(pilot, {110, 210, 90}, {170, 245, 140}, {60, 150, 60});
    frame.Fill(18, 15, 2, 2, kInk);
    frame.Fill(22, 15, 2, 2, kInk);
    frame.Fill(13, 12, 2, 2, {240, 255, 255});

    Mask hull(ufoSize, ufoSize);
    hull.AddEllipse2(2 * 20, 2 * 25, 39, 12);
    Mask belly(ufoSize, ufoSize);
    belly.AddEllipse2(2 * 20, 2 * 29, 23, 8);
    Mask whole = hull;
    whole.Unite(belly);
    frame.Paint(whole.Dilated(), kInk);
    frame.PaintShaded(belly, {110, 116, 136}, {150, 156, 176}, {70, 74, 92});
    frame.PaintShaded(hull, {196, 202, 214}, {240, 244, 250}, {120, 126, 146}, 2);
    frame.Fill(3, 25, 34, 1, {150, 156, 176});

    // Five rim lights whose colours chase along the rim from frame to frame.
    const Rgb lit[4] = {{255, 70, 70}, {255, 230, 60}, {80, 255, 120}, {80, 200, 255}};
    const int lightX[5] = {6, 13, 20, 27, 34};
    for (int i = 0; i < 5; ++i) {
        const int phase = (i + 4 - frameIndex) % 4;
        frame.Fill(lightX[i] - 1, 23, 3, 3, kInk);
        frame.Fill(lightX[i] - 1, 23, 3, 2, lit[phase]);
        if (phase == 0) frame.Fill(lightX[i], 23, 1, 1, {255, 255, 255});
    }
    return frame;
}

}  // namespace

Canvas BeeSheet() {
    Canvas sheet(beeWidth, beeHeight * 4);
    for (int i = 0; i < 2; ++i) {
        const Canvas frame = DrawBee(i == 0);
        sheet.Blit(frame, 0, 0, beeWidth, beeHeight, 0, i * beeHeight);
        sheet.Blit(frame, 0, 0, beeWidth, beeHeight, 0, (i + 2) * beeHeight, 1, true);
    }
    return sheet;
}

Canvas UfoSheet() {
    Canvas sheet(ufoSize, ufoSize * 4);
    for (int i = 0; i < 4; ++i) sheet.Blit(DrawUfo(i), 0, 0, ufoSize, ufoSize, 0, i * ufoSize);
    return sheet;
}

}  // namespace AssetGen
