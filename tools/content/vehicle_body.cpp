// The body shells, from boxes and quads.
#include "content/vehicle_body.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/vehicle_model.h"

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

// Bumper, Mirrors, the grille bars and the minibus roof rack share this one material, so changing
// it alters them together.
constexpr const char* kTrim = "Bemper";    // bumpers, mirrors, grille: dark plastic
constexpr const char* kWell = "Kolong";    // wheel wells, doorways, the underside
constexpr const char* kFitting = "Atap";   // roof units and hatches

// The body's outline and the materials its parts wear.
struct Shell {
    // The body is centred on x = 0 and z = 0, with the front towards +z. h is the height of the
    // roof above y = 0, not above the clearance, so the shell itself is h - c tall.
    float w, h, l, c;  // width, height, length, ground clearance
    std::string body, glass;
    Mesh mesh;

    float front() const { return l / 2; }
    float rear() const { return -l / 2; }
    // Runs from 0 at the clearance line to 1 at the roof, so one livery image covers the shell
    // from bottom to top. It divides by h - c, so the height must exceed the clearance.
    float v(float y) const { return (y - c) / (h - c); }
    // Along the side as the viewer sees it: from the rear on the left, from the front on the right.
    float u(int side, float z) const { return side < 0 ? (front() - z) / l : (z - rear()) / l; }

    // A panel on one side (-1 left, +1 right) at `out` metres outside the body's side.
    void Side(const std::string& material, int side, float z0, float z1, float y0, float y1, float out = 0.f) {
        // A negative `out` sets a panel inside the side plane, which is how glass is recessed; a
        // positive one lifts it clear so that two panels never share a plane.
        const float x = side * (w / 2 + out);
        // Callers pass z0 < z1 and y0 < y1 for both sides. Swapping the z order on the right keeps
        // the corners turning the same way seen from outside; without it one side would face
        // inwards.
        const float za = side < 0 ? z0 : z1, zb = side < 0 ? z1 : z0;  // corners round from outside
        mesh.AddQuadUv(material, {{{x, y0, za}, {x, y1, za}, {x, y1, zb}, {x, y0, zb}}},
                       {{{u(side, za), v(y0)}, {u(side, za), v(y1)}, {u(side, zb), v(y1)}, {u(side, zb), v(y0)}}});
    }
    // A panel across the front (+1) or the back (-1), at `out` metres beyond it.
    void End(const std::string& material, int end, float x0, float x1, float y0, float y1, float out = 0.f) {
        // The plane comes from l, so this can only place panels at the two extreme ends. Faces
        // further in, such as the back of the truck's cab, are added as quads by hand.
        const float z = end * (l / 2 + out);
        const float xa = end > 0 ? x0 : x1, xb = end > 0 ? x1 : x0;
        auto uw = [&](float x) { return (x + w / 2) / w; };
        mesh.AddQuadUv(material, {{{xa, y0, z}, {xa, y1, z}, {xb, y1, z}, {xb, y0, z}}},
                       {{{uw(xa), v(y0)}, {uw(xa), v(y1)}, {uw(xb), v(y1)}, {uw(xb), v(y0)}}});
    }
    void Roof(const std::string& material, float z0, float z1, float y, float halfWidth) {
        mesh.AddQuad(material, {-halfWidth, y, z1}, {-halfWidth, y, z0}, {halfWidth, y, z0}, {halfWidth, y, z1});
    }
    // Takes opposite corners and turns them into centre and size. Each part of `lo` must be the
    // smaller one or the size goes negative, so callers that mirror by side or end sort with min
    // and max first.
    void Block(const std::string& material, V3 lo, V3 hi) {
        mesh.AddBox(material, {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2},
                    {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    }
};

struct Arch {
    float z, top, half;  // centre along the body, top edge, half its length
};

// Gives one arch per axle, in the order of the axles. All share one wheel radius, so they have the
// same size: a radius of 0.5 gives a top edge at 1.1 and a half length of 0.64, leaving room
// around the tyre.
std::vector<Arch> Arches(const VehicleSpec& s) {
    std::vector<Arch> arches;
    const float r = static_cast<float>(s.wheel.radius);
    for (const Axle& a : s.axles) arches.push_back({static_cast<float>(a.z), r * 2.f + 0.1f, r + 0.14f});
    return arches;
}

// The lower sides: skirts between the arches up to the arch tops, dark wells behind the wheels.
void Skirts(Shell& s, const std::vector<Arch>& arches, float z0, float z1, float top) {
    for (int side : {-1, 1}) {
        float from = z0;
        // `from` is where the last finished piece ended, so the arches must come rear to front. An
        // arch listed out of order would be covered by a later skirt.
        for (const Arch& a : arches) {
            // Arches wholly outside the stretch z0 to z1 cut nothing out of it.
            if (a.z + a.half < z0 || a.z - a.half > z1) continue;
            // The max gives a panel of zero length, not a reversed one, when two arches overlap or
            // an arch begins before z0.
            s.Side(s.body, side, from, std::max(from, a.z - a.half), s.c, top);
            // Above the opening the skirt runs only from the arch top to `top`, so `top` has to be
            // at least as high as the arches.
            s.Side(s.body, side, a.z - a.half, a.z + a.half, a.top, top);
            from = a.z + a.half;
        }
        s.Side(s.body, side, from, z1, s.c, top);
    }
    // One box spans the whole width for both wheels of an axle, held 3 cm inside each side so that
    // it doesn't share a plane with the skirts.
    for (const Arch& a : arches)
        s.Block(kWell, {-s.w / 2 + 0.03f, s.c, a.z - a.half}, {s.w / 2 - 0.03f, a.top, a.z + a.half});
    // The underside, with its corners ordered to face down.
    s.mesh.AddQuad(kWell, {-s.w / 2, s.c, z0}, {-s.w / 2, s.c, z1}, {s.w / 2, s.c, z1}, {s.w / 2, s.c, z0});
}

// A band of side windows: glass set a little in, body-coloured pillars every `bay` metres.
void Windows(Shell& s, float z0, float z1, float y0, float y1, float bay) {
    for (int side : {-1, 1}) {
        s.Side(s.glass, side, z0, z1, y0, y1, -0.02f);
        // Rounds to the nearest whole number of bays, at least one, and then stretches them to
        // fit. A band of 11.2 m with a bay of 1.25 gives 8.96, so 9 bays of about 1.24 m and 10
        // pillars.
        const int bays = std::max(1, static_cast<int>((z1 - z0) / bay + 0.5f));
        for (int i = 0; i <= bays; ++i) {
            const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(bays);
            // Pillars are 14 cm wide, but the clamps halve the first and last so they don't run
            // past the band onto the panels beside it.
            s.Side(s.body, side, std::max(z0, z - 0.07f), std::min(z1, z + 0.07f), y0, y1);
        }
    }
}

// Bumper across an end, with its corners wrapping round.
void Bumper(Shell& s, int end, float y0, float y1) {
    const float z = end * s.l / 2;
    // The block grows 10 cm outwards from the end, which is towards -z at the back, hence the min
    // and max.
    s.Block(kTrim, {-s.w / 2 - 0.03f, y0, std::min(z, z + end * 0.1f)}, {s.w / 2 + 0.03f, y1, std::max(z, z + end * 0.1f)});
}

// Mirrors: on arms reaching forward of the screen (buses) or out from the doors (others).
void Mirrors(Shell& s, bool busStyle, float y, float z) {
    for (int side : {-1, 1}) {
        const float x = side * s.w / 2;
        if (busStyle) {
            // Three blocks make each bus mirror: an arm 28 cm out from the side, a bar 40 cm
            // forward from it, and the mirror itself hanging at the bar's tip.
            s.Block(kTrim, {std::min(x, x + side * 0.28f), y, z - 0.04f}, {std::max(x, x + side * 0.28f), y + 0.05f, z});
            s.Block(kTrim, {x + side * 0.24f - 0.03f, y - 0.05f, z}, {x + side * 0.24f + 0.03f, y + 0.05f, z + 0.4f});
            s.Block(kTrim, {x + side * 0.24f - 0.05f, y - 0.45f, z + 0.34f}, {x + side * 0.24f + 0.05f, y + 0.02f, z + 0.46f});
        } else {
            s.Block(kTrim, {std::min(x, x + side * 0.18f), y, z - 0.03f}, {std::max(x, x + side * 0.18f), y + 0.04f, z + 0.03f});
            s.Block(kTrim, {x + side * 0.18f - 0.04f, y - 0.1f, z - 0.05f}, {x + side * 0.18f + 0.04f, y + 0.16f, z + 0.05f});
        }
    }
}

// Dark openings behind the doors, so an open door shows the way in.
void Doorways(Shell& s, const VehicleSpec& v) {
    for (const Fitting& f : v.Fittings()) {
        // rfind with position 0 matches only at the start of the name, so this keeps the fittings
        // whose names begin with "Pintu" and drops absent ones and those of kind "angkot".
        if (!f.present || f.name.rfind("Pintu", 0) != 0 || f.kind == "angkot") continue;
        const float x = static_cast<float>(f.position[0]), y = static_cast<float>(f.position[1]);
        const float z = static_cast<float>(f.position[2]);
        const float sy = static_cast<float>(f.size[1]), sz = static_cast<float>(f.size[2]);
        if (f.name == "PintuKiri" || f.name == "PintuKanan") {
            const int side = x < 0 ? -1 : 1;
            // The fitting's position is the door's lower front corner, and the door reaches back
            // from there: z = 4 with a size of 1 gives a panel from 3.02 to 3.98. It stands 4 mm
            // proud of the body so the two don't flicker, and 2 cm short all round so the closed
            // door hides it.
            s.Side(kWell, side, z - sz + 0.02f, z - 0.02f, y + 0.02f, y + sy - 0.02f, 0.004f);
        } else {
            // Other doors go on the back. PintuAtas is positioned by its top edge and the rest by
            // their bottom edge: PintuAtas at y = 2.5 and 1.2 high covers 1.3 to 2.5 before the 2
            // cm margin.
            const float top = f.name == "PintuAtas" ? y : y + sy, bottom = top - sy;
            const float half = static_cast<float>(f.size[0]) / 2 - 0.02f;
            s.End(kWell, -1, -half, half, bottom + 0.02f, top - 0.02f, 0.004f);
        }
    }
}

// Panels are laid edge to edge from shared heights (waist, windowTop, screenBottom), so moving one
// height moves the neighbours with it and leaves no gap.
void BuildBus(Shell& s, const VehicleSpec& v) {
    const bool twoDecks = v.height() > 4.0;
    const auto arches = Arches(v);
    // Needs at least one axle, as front() on an empty vector is undefined. Any arch would do,
    // since their tops are equal.
    const float archTop = arches.front().top;
    // On a single deck the waist is 42% of the way up the shell but at least 20 cm above the
    // arches. With c = 0.3, h = 3.2 and an arch top of 1.1, that is max(1.3, 1.518) = 1.518.
    const float waist = twoDecks ? s.c + 1.05f : std::max(archTop + 0.2f, s.c + (s.h - s.c) * 0.42f);
    const float windowTop = s.h - (twoDecks ? 0.22f : 0.3f);
    const float screenBottom = twoDecks ? s.c + 0.95f : waist - 0.15f;
    Skirts(s, arches, s.rear(), s.front(), waist);
    if (twoDecks) {
        const float lowerTop = s.c + 1.95f, upperBottom = lowerTop + 0.45f;
        // The lower band stops 0.9 m short of the front and 0.5 m short of the rear. The body
        // panels below fill exactly those lengths, so a change here must be made there too.
        Windows(s, s.rear() + 0.5f, s.front() - 0.9f, waist, lowerTop, 1.3f);
        Windows(s, s.rear() + 0.4f, s.front() - 0.3f, upperBottom, windowTop, 1.3f);
        for (int side : {-1, 1}) {
            s.Side(s.body, side, s.rear(), s.front(), lowerTop, upperBottom);
            s.Side(s.body, side, s.rear(), s.rear() + 0.5f, waist, lowerTop);
            s.Side(s.body, side, s.front() - 0.9f, s.front(), waist, lowerTop);
            s.Side(s.body, side, s.rear(), s.rear() + 0.4f, upperBottom, windowTop);
            s.Side(s.body, side, s.front() - 0.3f, s.front(), upperBottom, windowTop);
        }
        // The upper deck's own windscreen above the driver's.
        s.End(s.body, 1, -s.w / 2, s.w / 2, lowerTop, upperBottom);
        // Recessed by 2 cm like the side glass, while the 12 cm posts on either side stay flush
        // with the front.
        s.End(s.glass, 1, -s.w / 2 + 0.12f, s.w / 2 - 0.12f, upperBottom, windowTop, -0.02f);
        s.End(s.body, 1, -s.w / 2, -s.w / 2 + 0.12f, upperBottom, windowTop);
        s.End(s.body, 1, s.w / 2 - 0.12f, s.w / 2, upperBottom, windowTop);
        s.End(s.glass, 1, -s.w / 2 + 0.1f, s.w / 2 - 0.1f, screenBottom, lowerTop, -0.02f);
        s.End(s.body, 1, -s.w / 2, -s.w / 2 + 0.1f, screenBottom, lowerTop);
        s.End(s.body, 1, s.w / 2 - 0.1f, s.w / 2, screenBottom, lowerTop);
    } else {
        Windows(s, s.rear() + 0.45f, s.front() - 0.35f, waist, windowTop, 1.25f);
        for (int side : {-1, 1}) {
            s.Side(s.body, side, s.rear(), s.rear() + 0.45f, waist, windowTop);
            s.Side(s.body, side, s.front() - 0.35f, s.front(), waist, windowTop);
        }
        s.End(s.glass, 1, -s.w / 2 + 0.1f, s.w / 2 - 0.1f, screenBottom, windowTop, -0.02f);
        s.End(s.body, 1, -s.w / 2, -s.w / 2 + 0.1f, screenBottom, windowTop);
        s.End(s.body, 1, s.w / 2 - 0.1f, s.w / 2, screenBottom, windowTop);
    }
    for (int side : {-1, 1}) s.Side(s.body, side, s.rear(), s.front(), windowTop, s.h);
    s.End(s.body, 1, -s.w / 2, s.w / 2, s.c, screenBottom);
    s.End(s.body, 1, -s.w / 2, s.w / 2, windowTop, s.h);
    // The back: a rear window over the engine.
    const float rearWindow = twoDecks ? s.c + 2.5f : waist + 0.25f;
    // With two decks the back is closed up to c + 2.5, just above the upper deck's window sill at
    // c + 2.4, so only that deck has a rear window.
    s.End(s.body, -1, -s.w / 2, s.w / 2, s.c, rearWindow);
    s.End(s.glass, -1, -s.w / 2 + 0.25f, s.w / 2 - 0.25f, rearWindow, windowTop - 0.1f, -0.02f);
    s.End(s.body, -1, -s.w / 2, -s.w / 2 + 0.25f, rearWindow, s.h);
    s.End(s.body, -1, s.w / 2 - 0.25f, s.w / 2, rearWindow, s.h);
    // Closes the gap over the rear window between the two side posts, which already run up to the
    // roof.
    s.End(s.body, -1, -s.w / 2 + 0.25f, s.w / 2 - 0.25f, windowTop - 0.1f, s.h);
    s.Roof(s.body, s.rear(), s.front(), s.h, s.w / 2);
    // Roof fittings: the air-conditioning unit and an escape hatch.
    s.Block(kFitting, {-s.w * 0.35f, s.h, -s.l * 0.2f}, {s.w * 0.35f, s.h + 0.22f, s.l * 0.15f});
    s.Block(kFitting, {-0.35f, s.h, s.rear() + 0.8f}, {0.35f, s.h + 0.08f, s.rear() + 1.5f});
    Bumper(s, 1, s.c, s.c + 0.3f);
    Bumper(s, -1, s.c, s.c + 0.3f);
    Mirrors(s, true, s.h - 0.45f, s.front() - 0.05f);
}

// The cab is built in the truck's own frame, while the cargo box is built as a separate shell and
// merged in afterwards.
void BuildTruck(Shell& s, const VehicleSpec& v) {
    const float cab = 2.2f, cabTop = s.h - 0.5f, back = s.front() - cab;
    const float waist = s.c + 1.35f, screenBottom = waist - 0.1f;
    const auto arches = Arches(v);
    std::vector<Arch> front, rear;
    // Axles ahead of the cab's back wall get arches cut in the cab's skirts; the others lie under
    // the cargo box and get only dark wells.
    for (const Arch& a : arches) (a.z > back ? front : rear).push_back(a);
    // The cab: lower body, door windows, windscreen, roof, grille.
    Skirts(s, front, back, s.front(), waist);
    for (int side : {-1, 1}) {
        s.Side(s.glass, side, back + 0.25f, s.front() - 0.2f, waist, cabTop - 0.12f, -0.02f);
        s.Side(s.body, side, back, back + 0.25f, waist, cabTop);
        s.Side(s.body, side, s.front() - 0.2f, s.front(), waist, cabTop);
        s.Side(s.body, side, back + 0.25f, s.front() - 0.2f, cabTop - 0.12f, cabTop);
    }
    s.End(s.body, 1, -s.w / 2, s.w / 2, s.c, screenBottom);
    s.End(s.glass, 1, -s.w / 2 + 0.12f, s.w / 2 - 0.12f, screenBottom, cabTop - 0.1f, -0.02f);
    s.End(s.body, 1, -s.w / 2, -s.w / 2 + 0.12f, screenBottom, cabTop);
    s.End(s.body, 1, s.w / 2 - 0.12f, s.w / 2, screenBottom, cabTop);
    s.End(s.body, 1, -s.w / 2 + 0.12f, s.w / 2 - 0.12f, cabTop - 0.1f, cabTop);
    // The cab's back wall, with the corners ordered to face the rear.
    s.mesh.AddQuad(s.body, {s.w / 2, s.c, back}, {s.w / 2, cabTop, back}, {-s.w / 2, cabTop, back}, {-s.w / 2, s.c, back});
    s.Roof(s.body, back, s.front(), cabTop, s.w / 2);
    s.Block(kFitting, {-s.w / 2 + 0.15f, cabTop, back + 0.2f}, {s.w / 2 - 0.15f, cabTop + 0.25f, s.front() - 0.5f});  // deflector
    // Four bars 7 cm high at a spacing of 13 cm, from c + 0.45 to c + 0.91, which keeps them below
    // the windscreen's edge at c + 1.25.
    for (int i = 0; i < 4; ++i) {
        const float y = s.c + 0.45f + 0.13f * static_cast<float>(i);
        s.Block(kTrim, {-s.w * 0.3f, y, s.front()}, {s.w * 0.3f, y + 0.07f, s.front() + 0.03f});
    }
    Bumper(s, 1, s.c, s.c + 0.32f);
    Mirrors(s, false, waist + 0.25f, s.front() - 0.25f);
    // The cargo box on its chassis, its own livery over its length.
    const float boxFront = back - 0.15f, boxBottom = s.c + 0.35f;
    s.Block(kWell, {-s.w * 0.3f, s.c, s.rear() + 0.2f}, {s.w * 0.3f, boxBottom, boxFront});
    for (const Arch& a : rear)
        s.Block(kWell, {-s.w / 2 + 0.1f, s.c, a.z - a.half}, {s.w / 2 - 0.1f, boxBottom, a.z + a.half});
    // Copying the shell and changing its length and clearance makes u and v run from 0 to 1 over
    // the box alone. The copied mesh must be emptied, or the cab would be merged in a second time.
    Shell box = s;
    box.mesh = Mesh();
    box.l = boxFront - s.rear();
    box.c = boxBottom;
    // The box is built around its own z = 0 and then moved. On an 8 m truck it reaches from -4 to
    // 1.65, so it is 5.65 long and shifts by -1.175.
    const float shift = (boxFront + s.rear()) / 2;  // the box's own centre along the body
    auto moved = [&](Mesh&& m) {
        // Only positions move; the texture coordinates were already worked out in the box's own
        // frame and stay as they are.
        for (auto& vertex : m.vertices) vertex.position[2] += shift;
        return std::move(m);
    };
    for (int side : {-1, 1}) box.Side(box.body, side, box.rear(), box.front(), box.c, box.h);
    box.End(box.body, 1, -box.w / 2, box.w / 2, box.c, box.h);
    box.End(box.body, -1, -box.w / 2, box.w / 2, box.c, box.h);
    box.Roof(box.body, box.rear(), box.front(), box.h, box.w / 2);
    box.mesh.AddQuad(kWell, {-box.w / 2, box.c, box.rear()}, {-box.w / 2, box.c, box.front()},
                     {box.w / 2, box.c, box.front()}, {box.w / 2, box.c, box.rear()});
    // The box's rear doors: a seam down the middle, hinges and a locking bar on each.
    box.Block(kTrim, {-0.015f, box.c + 0.05f, box.rear() - 0.02f}, {0.015f, box.h - 0.05f, box.rear()});
    for (float x : {-box.w / 4, box.w / 4})
        box.Block(kTrim, {x - 0.02f, box.c + 0.1f, box.rear() - 0.04f}, {x + 0.02f, box.h - 0.1f, box.rear()});
    const Mesh placed = moved(std::move(box.mesh));
    for (const Submesh& sub : placed.submeshes) {
        Submesh& into = s.mesh.For(sub.material);
        // The box's indices count from its own first vertex, so they are raised by the number
        // already in the body: with 200 there, index 3 becomes 203. The vertices are appended only
        // after this loop, so that the base is the same for every submesh.
        const auto base = static_cast<uint32_t>(s.mesh.vertices.size());
        for (uint32_t index : sub.indices) into.indices.push_back(base + index);
    }
    s.mesh.vertices.insert(s.mesh.vertices.end(), placed.vertices.begin(), placed.vertices.end());
    // Uses the truck's shell, not the box's, so the bumper sits at the true rear end.
    Bumper(s, -1, s.c, s.c + 0.25f);
}

// The screen slopes between two planes: its foot is at cabinFront at waist height and its top at
// roofFront, 42 cm further back, where the roof begins.
void BuildMinibus(Shell& s, const VehicleSpec& v) {
    const float nose = 0.6f, bonnet = s.c + 0.78f, screenTop = s.h - 0.06f, screenBack = 0.42f;
    const float cabinFront = s.front() - nose, roofFront = cabinFront - screenBack;
    const float waist = s.c + 0.95f, windowTop = s.h - 0.12f;
    const auto arches = Arches(v);
    // The bonnet is 17 cm lower than the waist, so the skirts stop at bonnet height; the strip
    // from there to the waist is added only behind the nose.
    Skirts(s, arches, s.rear(), s.front(), std::min(waist, bonnet));
    for (int side : {-1, 1}) {
        // The short nose, then the cabin with its windows.
        s.Side(s.body, side, s.rear(), cabinFront, bonnet, waist);
        s.Side(s.glass, side, s.rear() + 0.2f, roofFront, waist, windowTop, -0.02f);
        s.Side(s.body, side, s.rear(), s.rear() + 0.2f, waist, s.h);
        s.Side(s.body, side, s.rear() + 0.2f, roofFront, windowTop, s.h);
        // The side of the sloping screen: a glass quarter light under the roof's front.
        const float x = side * (s.w / 2 - 0.02f);
        const float zb = roofFront, za = cabinFront;
        // The last corner is given twice to make a triangle out of a quad. The first two swap with
        // the side so that the glass faces outwards on both.
        if (side < 0)
            s.mesh.AddQuad(s.glass, {x, waist, za}, {x, waist, zb}, {x, screenTop, zb}, {x, screenTop, zb});
        else
            s.mesh.AddQuad(s.glass, {x, waist, zb}, {x, waist, za}, {x, screenTop, zb}, {x, screenTop, zb});
        // A 10 cm pillar centred on roofFront covers the joint between the side window and the
        // quarter light.
        s.Side(s.body, side, roofFront - 0.05f, roofFront + 0.05f, waist, s.h);
    }
    // Bonnet top, front grille face, sloped windscreen.
    s.mesh.AddQuad(s.body, {-s.w / 2, bonnet, s.front()}, {-s.w / 2, bonnet, cabinFront},
                   {s.w / 2, bonnet, cabinFront}, {s.w / 2, bonnet, s.front()});
    s.End(s.body, 1, -s.w / 2, s.w / 2, s.c, bonnet);
    // An upright strip that closes the step from the bonnet up to the foot of the screen.
    s.mesh.AddQuad(s.body, {-s.w / 2, bonnet, cabinFront}, {-s.w / 2, waist, cabinFront},
                   {s.w / 2, waist, cabinFront}, {s.w / 2, bonnet, cabinFront});
    s.mesh.AddQuad(s.glass, {-s.w / 2 + 0.05f, waist, cabinFront}, {-s.w / 2 + 0.05f, screenTop, roofFront},
                   {s.w / 2 - 0.05f, screenTop, roofFront}, {s.w / 2 - 0.05f, waist, cabinFront});
    s.Roof(s.body, s.rear(), roofFront, s.h, s.w / 2);
    // Closes the 6 cm between the top of the screen and the roof.
    s.mesh.AddQuad(s.body, {-s.w / 2, screenTop, roofFront}, {-s.w / 2, s.h, roofFront},
                   {s.w / 2, s.h, roofFront}, {s.w / 2, screenTop, roofFront});
    for (int i = 0; i < 3; ++i) {
        const float y = s.c + 0.42f + 0.1f * static_cast<float>(i);
        s.Block(kTrim, {-s.w * 0.28f, y, s.front()}, {s.w * 0.28f, y + 0.05f, s.front() + 0.02f});
    }
    // The back: the pair of rear doors covers it; a frame round them.
    s.End(s.body, -1, -s.w / 2, s.w / 2, s.c, s.c + 0.1f);
    s.End(s.body, -1, -s.w / 2, s.w / 2, s.h - 0.35f, s.h);
    // Fills the opening between the lower and upper frame strips, lifted 4 mm like the panels from
    // Doorways.
    s.End(kWell, -1, -s.w / 2 + 0.05f, s.w / 2 - 0.05f, s.c + 0.1f, s.h - 0.35f, 0.004f);
    // A roof rack, as the town's minibuses carry.
    for (float x : {-s.w / 2 + 0.12f, s.w / 2 - 0.12f})
        s.Block(kTrim, {x - 0.02f, s.h, s.rear() + 0.3f}, {x + 0.02f, s.h + 0.12f, roofFront - 0.2f});
    Bumper(s, 1, s.c, s.c + 0.2f);
    Bumper(s, -1, s.c, s.c + 0.12f);
    Mirrors(s, false, waist + 0.1f, cabinFront - 0.05f);
}

}  // namespace

// Any kind other than "truck" or "minibus" is built as a bus. The index picks the body and glass
// materials, so each vehicle can wear its own.
Mesh BuildBody(const VehicleSpec& v, int index) {
    // The values are matched to Shell's fields by order alone, so reordering the fields there
    // would silently mix up the dimensions.
    Shell s{static_cast<float>(v.width()), static_cast<float>(v.height()), static_cast<float>(v.length()),
            static_cast<float>(v.groundClearance), BodyMaterial(index), GlassMaterial(index), Mesh()};
    if (v.kind == "truck")
        BuildTruck(s, v);
    else if (v.kind == "minibus")
        BuildMinibus(s, v);
    else
        BuildBus(s, v);
    Doorways(s, v);
    // A member of a local isn't moved on return by itself; without std::move the whole mesh would
    // be copied.
    return std::move(s.mesh);
}

}  // namespace lintas::content
