// The moving characters: the player, the bee and the flying saucer.
#include <vector>

#include "art.h"

namespace AssetGen {

namespace {

struct Shade {
    Rgb base;
    Rgb light;
    Rgb dark;
};

// Limbs on the far side are drawn a step darker so a stride reads in depth.
Shade Far(const Shade& shade) {
    return {Scaled(shade.base, 78), Scaled(shade.light, 78), Scaled(shade.dark, 78)};
}

void StampShaded(Canvas& canvas, const Mask& mask, const Shade& shade) {
    canvas.Stamp(mask, shade.base, shade.light, shade.dark);
}

const Shade beanie{{36, 156, 146}, {90, 206, 190}, {20, 102, 104}};
const Shade pompom{{238, 232, 210}, {255, 252, 242}, {192, 182, 160}};
const Shade skin{{246, 196, 156}, {255, 222, 190}, {212, 146, 112}};
const Shade hair{{224, 112, 38}, {252, 158, 72}, {166, 68, 28}};
const Shade scarf{{212, 56, 66}, {246, 112, 106}, {148, 32, 52}};
const Shade jacket{{134, 82, 46}, {174, 116, 68}, {92, 54, 32}};
const Shade tunic{{238, 226, 192}, {252, 248, 228}, {202, 182, 146}};
const Shade trousers{{50, 98, 64}, {80, 132, 88}, {32, 66, 46}};
const Shade boot{{98, 60, 36}, {140, 92, 56}, {66, 40, 26}};
const Rgb sole{214, 192, 152};
const Rgb eyeWhite{252, 252, 248};
const Rgb blush{246, 150, 138};
const Rgb mouth{140, 44, 52};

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
    std::vector<Point>
        scarfEnd;  // outline of the scarf's loose end, from the knot at the back of the neck
    Point scarfStripe[2];  // a pale stripe across it, near the end
    int swing;             // how far the hair's ends and the pom-pom trail behind
};

Point Moved(Point p, int dx, int dy) {
    return {p.x + dx, p.y + dy};
}

void DrawLeg(Canvas& canvas, const Limb& leg, bool far) {
    Mask trouser(playerWidth, playerHeight);
    trouser.AddCapsule(leg.root, leg.joint, 13);
    trouser.AddCapsule(leg.joint, leg.end, 11);
    StampShaded(canvas, trouser, far ? Far(trousers) : trousers);
    // A boot with a turned-down cuff and a pale sole under it.
    Mask shaft(playerWidth, playerHeight);
    shaft.AddRect(leg.end.x - 3, leg.end.y - 3, 7, 5);
    Mask foot(playerWidth, playerHeight);
    foot.AddEllipse2(2 * leg.end.x + 7, 2 * leg.end.y + 3, 11, 6);
    Mask whole = shaft;
    whole.Unite(foot);
    whole.KeepRows(0, playerHeight - 1);
    canvas.Paint(whole.Dilated(), kInk);
    const Shade leather = far ? Far(boot) : boot;
    canvas.PaintShaded(whole, leather.base, leather.light, leather.dark);
    canvas.Fill(leg.end.x - 3, leg.end.y - 3, 7, 1, leather.light);
    Mask bottom = whole.Edge(0, 1);
    bottom.Unite(bottom.Shifted(0, -1));
    bottom.Intersect(whole);
    canvas.Paint(bottom, far ? Scaled(sole, 78) : sole);
}

void DrawArm(Canvas& canvas, const Limb& arm, bool far) {
    Mask sleeve(playerWidth, playerHeight);
    sleeve.AddCapsule(arm.root, arm.joint, 8);
    sleeve.AddCapsule(arm.joint, arm.end, 6);
    Mask hand(playerWidth, playerHeight);
    hand.AddCircle(arm.end.x, arm.end.y, 2);
    const Shade leather = far ? Far(jacket) : jacket;
    canvas.Paint(sleeve.Dilated(), kInk);
    canvas.PaintShaded(sleeve, leather.base, leather.light, leather.dark);
    StampShaded(canvas, hand, far ? Far(skin) : skin);
}

// The loose end of the scarf, drawn behind the body so it streams out at the back.
void DrawScarfEnd(Canvas& canvas, const Pose& pose, int dx, int dy) {
    std::vector<Point> corners;
    for (Point corner : pose.scarfEnd) corners.push_back(Moved(corner, dx, dy));
    Mask end(playerWidth, playerHeight);
    end.AddPolygon(corners);
    canvas.Paint(end.Dilated(), kInk);
    canvas.PaintShaded(end, scarf.base, scarf.light, scarf.dark);
    // A pale knitted stripe just short of the end.
    Mask stripe(playerWidth, playerHeight);
    stripe.AddLine(Moved(pose.scarfStripe[0], dx, dy), Moved(pose.scarfStripe[1], dx, dy));
    stripe.Intersect(end);
    canvas.Paint(stripe, tunic.light);
}

void DrawTorso(Canvas& canvas, int dx, int dy) {
    const int cx = 24 + dx;
    Mask body(playerWidth, playerHeight);
    body.AddEllipse2(2 * cx, 2 * (40 + dy), 17, 17);
    // The tunic flares out a little below the jacket.
    body.AddPolygon({{cx - 8, 42 + dy}, {cx + 8, 42 + dy}, {cx + 9, 48 + dy}, {cx - 9, 48 + dy}});
    canvas.Paint(body.Dilated(), kInk);
    canvas.PaintShaded(body, tunic.base, tunic.light, tunic.dark);
    // The leather jacket hangs open at the front, over the tunic.
    Mask coat = body;
    coat.KeepRows(0, 43 + dy);
    Mask opening(playerWidth, playerHeight);
    opening.AddPolygon(
        {{cx + 3, 33 + dy}, {cx + 6, 33 + dy}, {cx + 8, 44 + dy}, {cx + 3, 44 + dy}});
    coat.Cut(opening);
    canvas.PaintShaded(coat, jacket.base, jacket.light, jacket.dark);
    canvas.Fill(cx - 8, 44 + dy, 11, 1, jacket.dark);
    for (int row = 34; row <= 43; ++row) canvas.Set(cx + 3 + (row - 34) / 5, row + dy, jacket.dark);
    // A belt of the boots' leather, with a brass buckle.
    canvas.Fill(cx - 8, 45 + dy, 17, 1, boot.dark);
    canvas.Set(cx + 5, 45 + dy, {236, 196, 90});
}

void DrawHead(Canvas& canvas, const Pose& pose, int dx, int dy) {
    const int cx = 24 + dx;
    const int cy = 20 + dy;
    const int swing = pose.swing;
    Mask head(playerWidth, playerHeight);
    head.AddEllipse2(2 * cx + 1, 2 * cy + 1, 23, 21);
    head.AddRect(cx + 12, cy + 3, 1, 2);  // a small nose

    // Hair to the shoulders, its ends flicking out behind.
    Mask locks(playerWidth, playerHeight);
    locks.AddEllipse2(2 * (cx - 5), 2 * (cy + 2), 15, 20);
    locks.AddPolygon({{cx - 11, cy},
                      {cx - 3, cy},
                      {cx - 3, cy + 11},
                      {cx - 8 - swing, cy + 13 - swing / 2},
                      {cx - 13 - swing, cy + 12 - swing}});
    locks.KeepRows(cy - 6, playerHeight - 1);
    canvas.Paint(locks.Dilated(), kInk);
    canvas.PaintShaded(locks, hair.base, hair.light, hair.dark);

    canvas.Paint(head.Dilated(), kInk);
    canvas.PaintShaded(head, skin.base, skin.light, skin.dark);
    Mask hairline(playerWidth, playerHeight);
    hairline.AddPolygon({{0, 0}, {cx - 1, 0}, {cx - 3, cy + 3}, {cx - 5, cy + 11}, {0, cy + 11}});
    hairline.Intersect(head);
    canvas.PaintShaded(hairline, hair.base, hair.light, hair.dark);
    // A fringe under the hat.
    canvas.Fill(cx - 3, cy - 4, 11, 2, hair.base);
    for (int x : {cx - 2, cx + 1, cx + 4}) canvas.Fill(x, cy - 2, 2, 1, hair.base);
    canvas.Fill(cx - 3, cy - 4, 11, 1, hair.light);
    // An ear in front of the hair.
    canvas.Fill(cx - 4, cy + 1, 3, 4, skin.base);
    canvas.Fill(cx - 5, cy + 1, 1, 4, kInk);
    canvas.Set(cx - 3, cy + 2, skin.dark);
    canvas.Set(cx - 3, cy + 3, skin.dark);

    // Two big eyes looking ahead, the far one narrower.
    canvas.Fill(cx + 1, cy, 4, 5, eyeWhite);
    canvas.Fill(cx + 2, cy + 1, 3, 4, kInk);
    canvas.Set(cx + 2, cy + 1, eyeWhite);
    canvas.Fill(cx + 1, cy - 1, 4, 1, kInk);
    canvas.Fill(cx + 7, cy, 3, 5, eyeWhite);
    canvas.Fill(cx + 8, cy + 1, 2, 4, kInk);
    canvas.Set(cx + 8, cy + 1, eyeWhite);
    canvas.Fill(cx + 7, cy - 1, 3, 1, kInk);
    canvas.Set(cx + 10, cy + 4, skin.dark);
    // A rosy cheek and a smile.
    canvas.Fill(cx, cy + 6, 3, 1, blush);
    canvas.Set(cx + 4, cy + 7, mouth);
    canvas.Fill(cx + 5, cy + 8, 4, 1, mouth);
    canvas.Set(cx + 9, cy + 7, mouth);
    canvas.Fill(cx + 6, cy + 9, 2, 1, blush);

    // A knitted beanie: ribbed dome, a folded band, a pom-pom that trails when running.
    Mask dome(playerWidth, playerHeight);
    dome.AddEllipse2(2 * cx + 1, 2 * (cy - 4) + 1, 25, 22);
    dome.KeepRows(0, cy - 7);
    Mask band(playerWidth, playerHeight);
    band.AddRect(cx - 12, cy - 7, 25, 3);
    Mask pom(playerWidth, playerHeight);
    pom.AddCircle(cx - 3 - swing, cy - 15 + swing / 2, 3);
    Mask hat = dome;
    hat.Unite(band);
    hat.Unite(pom);
    canvas.Paint(hat.Dilated(), kInk);
    canvas.PaintShaded(dome, beanie.base, beanie.light, beanie.dark, 2);
    for (int x = cx - 9; x <= cx + 10; x += 4) {
        Mask rib(playerWidth, playerHeight);
        rib.AddRect(x, 0, 1, cy - 8);
        rib.Intersect(dome);
        canvas.Paint(rib, beanie.dark);
    }
    canvas.PaintShaded(band, beanie.dark, beanie.base, Scaled(beanie.dark, 80));
    for (int x = cx - 11; x <= cx + 11; x += 2)
        canvas.Fill(x, cy - 6, 1, 2, Scaled(beanie.dark, 80));
    StampShaded(canvas, pom, pompom);

    // The scarf wound round the neck, under the chin.
    Mask wrap(playerWidth, playerHeight);
    wrap.AddEllipse2(2 * (cx - 2) + 1, 2 * (cy + 12) + 1, 21, 7);
    wrap.KeepRows(cy + 10, playerHeight - 1);
    canvas.Paint(wrap.Dilated(), kInk);
    canvas.PaintShaded(wrap, scarf.base, scarf.light, scarf.dark);
}

Canvas DrawPlayer(const Pose& pose) {
    Canvas frame(playerWidth, playerHeight);
    const int b = -pose.bob;
    auto up = [b](const Limb& limb) {
        return Limb{Moved(limb.root, 0, b), Moved(limb.joint, 0, b), limb.end};
    };
    auto upArm = [&pose, b](const Limb& limb) {
        return Limb{Moved(limb.root, pose.lean, b), Moved(limb.joint, pose.lean, b),
                    Moved(limb.end, pose.lean, b)};
    };
    DrawArm(frame, upArm(pose.farArm), true);
    DrawLeg(frame, up(pose.farLeg), true);
    DrawScarfEnd(frame, pose, pose.lean, b);
    DrawTorso(frame, pose.lean / 2, b);
    DrawLeg(frame, up(pose.nearLeg), false);
    DrawHead(frame, pose, pose.lean, b);
    DrawArm(frame, upArm(pose.nearArm), false);
    return frame;
}

}  // namespace

Canvas PlayerSheet() {
    // Facing right: at rest, then the two strides of the run.
    // clang-format off
    const Pose poses[3] = {
        {0, 0, {{27, 47}, {28, 53}, {27, 58}}, {{21, 47}, {20, 53}, {19, 58}},
         {{28, 35}, {30, 40}, {31, 45}}, {{20, 35}, {18, 40}, {17, 45}},
         {{17, 30}, {17, 34}, {16, 37}, {15, 42}, {10, 41}, {12, 34}}, {{10, 39}, {15, 40}}, 0},
        {2, 2, {{27, 47}, {33, 52}, {36, 58}}, {{21, 47}, {15, 52}, {8, 54}},
         {{27, 35}, {22, 39}, {17, 42}}, {{21, 35}, {28, 37}, {33, 37}},
         {{16, 30}, {9, 28}, {0, 30}, {0, 34}, {9, 32}, {16, 34}}, {{3, 29}, {3, 34}}, 3},
        {2, 2, {{27, 47}, {21, 53}, {12, 55}}, {{21, 47}, {27, 52}, {32, 58}},
         {{28, 35}, {34, 37}, {38, 37}}, {{20, 35}, {15, 39}, {10, 42}},
         {{16, 30}, {9, 32}, {1, 31}, {0, 35}, {9, 36}, {16, 34}}, {{4, 31}, {3, 35}}, 2},
    };
    // clang-format on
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
