// Traffic vehicles: each shape is a few boxes laid out the way that kind of vehicle is built,
// so a sedan's boot, a pick-up's open bed, a tanker's drum and a bus's long glass band read
// from a distance. Colours are solid paints of their own.
#include "content/traffic_models.h"

#include <cmath>

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;
using Rgb = std::array<double, 3>;

// The kind picks both the measurements in FrameOf and the boxes in BuildBody, so a new enumerator
// needs a case in each. Without one, FrameOf falls back to the sedan's measurements and BuildBody
// returns a mesh with nothing in it.
enum class Kind { Sedan, Hatchback, Mpv, Suv, Van, Pickup, BoxTruck, DumpTruck, Tanker, Bus, Angkot, Minibus, Taxi };

// One row of the vehicle table. Its place in the table gives the vehicle its number: index 0
// becomes "Traffic1" and is drawn from pool "Car1", so reordering rows changes which vehicle a
// label stands for.
struct TrafficSpec {
    const char* name;  // what it is, for the reader of the scene files
    Kind kind;
    Rgb paint;
    Rgb trim;  // stripes, cargo box, tank
};

// Twenty vehicles of Java's roads: mostly cars and MPVs, some pick-ups, vans and angkot,
// a few trucks and buses.
constexpr std::array<TrafficSpec, 20> kVehicles{{
    {"Sedan merah", Kind::Sedan, {0.72, 0.08, 0.08}, {0.1, 0.1, 0.1}},
    {"Sedan perak", Kind::Sedan, {0.72, 0.74, 0.76}, {0.1, 0.1, 0.1}},
    {"Hatchback putih", Kind::Hatchback, {0.93, 0.93, 0.92}, {0.1, 0.1, 0.1}},
    {"Hatchback biru", Kind::Hatchback, {0.12, 0.3, 0.7}, {0.1, 0.1, 0.1}},
    {"MPV hitam", Kind::Mpv, {0.07, 0.07, 0.08}, {0.1, 0.1, 0.1}},
    {"MPV abu-abu", Kind::Mpv, {0.45, 0.47, 0.5}, {0.1, 0.1, 0.1}},
    {"SUV hijau", Kind::Suv, {0.13, 0.3, 0.18}, {0.1, 0.1, 0.1}},
    {"Van putih", Kind::Van, {0.95, 0.95, 0.95}, {0.15, 0.35, 0.75}},
    {"Van kuning", Kind::Van, {0.95, 0.78, 0.1}, {0.1, 0.1, 0.1}},
    {"Pikap putih", Kind::Pickup, {0.92, 0.92, 0.9}, {0.2, 0.2, 0.2}},
    {"Pikap hitam", Kind::Pickup, {0.1, 0.1, 0.12}, {0.2, 0.2, 0.2}},
    {"Truk boks", Kind::BoxTruck, {0.95, 0.55, 0.1}, {0.94, 0.94, 0.94}},
    {"Truk jungkit", Kind::DumpTruck, {0.15, 0.45, 0.25}, {0.65, 0.5, 0.3}},
    {"Truk tangki", Kind::Tanker, {0.85, 0.12, 0.12}, {0.82, 0.84, 0.86}},
    {"Bus biru", Kind::Bus, {0.12, 0.28, 0.65}, {0.95, 0.95, 0.95}},
    {"Bus hijau", Kind::Bus, {0.1, 0.55, 0.3}, {0.98, 0.8, 0.15}},
    {"Angkot biru muda", Kind::Angkot, {0.25, 0.65, 0.85}, {0.95, 0.95, 0.95}},
    {"Angkot hijau", Kind::Angkot, {0.2, 0.7, 0.25}, {0.95, 0.85, 0.2}},
    {"Minibus putih", Kind::Minibus, {0.94, 0.94, 0.93}, {0.8, 0.15, 0.15}},
    {"Taksi biru", Kind::Taxi, {0.15, 0.45, 0.85}, {0.98, 0.85, 0.2}},
}};

// Sizes and running gear of a kind.
struct Frame {
    // Metres and kilograms. The clearance is the height of the body's underside above the ground,
    // which is y = 0 in the vehicle's own space.
    float length, width, clearance, wheelRadius, mass;
    // Distance from each end of the body to the axle nearest it; what is left is the wheelbase. A
    // sedan has 4.5 - 0.95 - 1.05 = 2.5 m.
    float frontOverhang, rearOverhang;
    // Draws the rear wheels as pairs and moves the wheels of both axles further inboard. There is
    // still one collider per side.
    bool twinRear;
};

// The values are given by position, in the order the fields of Frame are declared, so fields must
// not be reordered without reordering each row here.
Frame FrameOf(Kind k) {
    switch (k) {
        case Kind::Sedan:
        case Kind::Taxi: return {4.5f, 1.75f, 0.35f, 0.32f, 1250.f, 0.95f, 1.05f, false};
        case Kind::Hatchback: return {3.8f, 1.68f, 0.35f, 0.3f, 1000.f, 0.75f, 0.65f, false};
        case Kind::Mpv: return {4.6f, 1.78f, 0.38f, 0.33f, 1450.f, 0.9f, 0.95f, false};
        case Kind::Suv: return {4.7f, 1.85f, 0.5f, 0.38f, 1900.f, 0.9f, 0.95f, false};
        case Kind::Van: return {4.8f, 1.8f, 0.38f, 0.34f, 1700.f, 0.7f, 0.9f, false};
        case Kind::Pickup: return {5.0f, 1.75f, 0.42f, 0.34f, 1500.f, 0.85f, 1.15f, false};
        case Kind::Angkot: return {4.0f, 1.6f, 0.35f, 0.3f, 1100.f, 0.6f, 0.75f, false};
        case Kind::Minibus: return {6.0f, 2.0f, 0.45f, 0.4f, 3500.f, 0.9f, 1.4f, true};
        case Kind::BoxTruck: return {6.6f, 2.1f, 0.5f, 0.45f, 5000.f, 1.1f, 1.6f, true};
        case Kind::DumpTruck: return {6.3f, 2.2f, 0.55f, 0.48f, 6000.f, 1.1f, 1.3f, true};
        case Kind::Tanker: return {7.4f, 2.2f, 0.55f, 0.48f, 7000.f, 1.1f, 1.8f, true};
        case Kind::Bus: return {11.5f, 2.5f, 0.45f, 0.5f, 11000.f, 2.2f, 2.8f, true};
    }
    // Reached only by a value outside the enumerators, which gets the sedan's measurements.
    return {4.5f, 1.75f, 0.35f, 0.32f, 1250.f, 0.95f, 1.05f, false};
}

// Paint and lamp materials a body is drawn with.
struct Look {
    // Paint and trim are named per vehicle by BuildVehicle. The defaults are shared by the whole
    // fleet and have to match the keys BuildTrafficContent puts in the material table.
    std::string paint, trim, glass = "KacaLalulintas", dark = "Bumper", head = "LampuDepanLalulintas",
                tail = "LampuBelakangLalulintas";
};

// Box between y0 and y1, x across the width w, z from z0 to z1.
void Slab(Mesh& m, const std::string& mat, float w, float y0, float y1, float z0, float z1) {
    // Turns the edges into a centre and full extents, so y1 must exceed y0 and z1 must exceed z0.
    // A sedan's lower body from 0.35 to 1.01 becomes a box 0.66 high centred at 0.68.
    m.AddBox(mat, {0, (y0 + y1) / 2, (z0 + z1) / 2}, {w, y1 - y0, z1 - z0});
}

// A cabin with its glass: the glass box stands a little proud on every side below the roof
// so the windows read all round.
void Cabin(Mesh& m, const Look& look, float w, float y0, float y1, float z0, float z1) {
    // The painted box is the whole cabin; the glass is a second, slightly larger box around it,
    // not a hole cut into it.
    Slab(m, look.paint, w, y0, y1, z0, z1);
    // The glass takes 72% of the cabin's height and hangs 6 cm below the roof. On a sedan's 0.46 m
    // cabin that is a band of 0.33 m, leaving about 7 cm of paint under it as a sill.
    const float band = (y1 - y0) * 0.72f;
    Slab(m, look.glass, w + 0.04f, y1 - 0.06f - band, y1 - 0.06f, z0 - 0.03f, z1 + 0.03f);
}

// Both lamps and bumpers hang from the one height y, the bumpers centred 0.28 m below it, so
// moving a vehicle's lamps moves its bumpers too.
void Lamps(Mesh& m, const Look& look, float w, float y, float zFront, float zBack) {
    for (float side : {-1.f, 1.f}) {
        // The lamp is 5 cm deep but its centre is 2 cm out, so it sinks 5 mm into the body and
        // stands out 4.5 cm. No face lies in the plane of the body's end, where the two surfaces
        // would flicker.
        m.AddBox(look.head, {side * (w / 2 - 0.28f), y, zFront + 0.02f}, {0.32f, 0.14f, 0.05f});
        m.AddBox(look.tail, {side * (w / 2 - 0.2f), y, zBack - 0.02f}, {0.22f, 0.16f, 0.05f});
    }
    // The bumpers reach 11 cm past the ends of the body, further than the lamps. They add to the
    // drawn length but not to the collider, which is sized from Frame.
    m.AddBox(look.dark, {0, y - 0.28f, zFront + 0.05f}, {w, 0.18f, 0.12f});
    m.AddBox(look.dark, {0, y - 0.28f, zBack - 0.05f}, {w, 0.18f, 0.12f});
}

// A drum lying along z: an octagonal prism, its ends closed.
void DrumZ(Mesh& m, const std::string& mat, V3 centre, float radius, float length) {
    // Twelve sides of 30 degrees each. The fourth corner points straight up, so the drum's top is
    // exactly one radius above its centre, which BuildVehicle picks up as the vehicle's height.
    constexpr int kSides = 12;
    constexpr float kPi = 3.14159265f;
    // Index kSides is a full turn and lands back on corner 0 to within rounding, so the loop below
    // can use i + 1 without wrapping it.
    auto at = [&](int i, float z) {
        const float a = 2.f * kPi * static_cast<float>(i) / kSides;
        return V3{centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a), centre[2] + z};
    };
    const float h = length / 2;
    for (int i = 0; i < kSides; ++i) {
        // Corners go round the same way on the side and on both ends, seen from outside. The rear
        // cap therefore starts from i + 1 where the front cap starts from i; swapping them would
        // turn that cap inward.
        m.AddQuad(mat, at(i, -h), at(i + 1, -h), at(i + 1, h), at(i, h));
        // The centre is given twice, which folds the quad into a triangle: each cap is a fan of
        // twelve of them.
        m.AddQuadUv(mat, {at(i, h), at(i + 1, h), V3{centre[0], centre[1], centre[2] + h}, V3{centre[0], centre[1], centre[2] + h}},
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
        m.AddQuadUv(mat, {at(i + 1, -h), at(i, -h), V3{centre[0], centre[1], centre[2] - h}, V3{centre[0], centre[1], centre[2] - h}},
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    }
}

// A truck's cab at the front, its nose flat: body, glass, roof.
void TruckCab(Mesh& m, const Look& look, const Frame& f, float top) {
    // The cab takes the front 1.9 m and the callers start their loads 2.0 m back or more, which
    // leaves a gap of at least 10 cm. On the box truck the cab spans z 1.4 to 3.3 and the box ends
    // at 1.3.
    const float z1 = f.length / 2, z0 = z1 - 1.9f;
    Slab(m, look.paint, f.width, f.clearance + 0.2f, top, z0, z1);
    // The glass starts half a metre ahead of the cab's rear wall, leaving painted rear quarters,
    // and comes 3 cm through the nose, so one box serves as side windows and windscreen.
    Slab(m, look.glass, f.width + 0.04f, top - 0.95f, top - 0.15f, z0 + 0.5f, z1 + 0.03f);
    // The headlamps overlap the grille's outer edges. They reach 4.5 cm out of the nose against
    // its 4 cm, so a thicker grille would bury them.
    Slab(m, look.dark, f.width - 0.3f, f.clearance + 0.35f, f.clearance + 0.85f, z1, z1 + 0.04f);  // grille
    // Chassis rails under the load.
    Slab(m, look.dark, f.width - 0.6f, f.clearance, f.clearance + 0.3f, -f.length / 2 + 0.2f, z0);
}

// Builds the body with z forward, the origin on the ground at mid-length, and heights counted from
// the clearance. Parts laid over a painted surface are made a few centimetres larger than it,
// because surfaces in the same plane would flicker. The highest part also sets the top of the
// collider in BuildVehicle.
Mesh BuildBody(const TrafficSpec& s, const Frame& f, const Look& look) {
    Mesh m;
    const float L = f.length, W = f.width, c = f.clearance;
    const float front = L / 2, back = -L / 2;
    switch (s.kind) {
        case Kind::Sedan:
        case Kind::Taxi:
            Slab(m, look.paint, W, c, c + 0.66f, back, front);
            // A metre is left behind the cabin for the boot and 1.3 m ahead for the bonnet, so the
            // cabin is 2.2 m of the 4.5.
            Cabin(m, look, W - 0.18f, c + 0.66f, c + 1.12f, back + 1.0f, front - 1.3f);
            // The sign raises a taxi's top from 1.47 m to 1.65 m, so its collider is taller than a
            // sedan's of the same frame.
            if (s.kind == Kind::Taxi) Slab(m, look.trim, 0.6f, c + 1.12f, c + 1.3f, -0.4f, -0.1f);  // roof sign
            Lamps(m, look, W, c + 0.45f, front, back);
            break;
        case Kind::Hatchback:
            Slab(m, look.paint, W, c, c + 0.62f, back, front);
            // The cabin runs to within 10 cm of the tail, which is what tells a hatchback from a
            // sedan with its boot.
            Cabin(m, look, W - 0.16f, c + 0.62f, c + 1.15f, back + 0.1f, front - 1.15f);
            Lamps(m, look, W, c + 0.42f, front, back);
            break;
        case Kind::Mpv:
            Slab(m, look.paint, W, c, c + 0.62f, back, front);
            Cabin(m, look, W - 0.12f, c + 0.62f, c + 1.35f, back + 0.15f, front - 1.05f);
            Lamps(m, look, W, c + 0.45f, front, back);
            break;
        case Kind::Suv:
            Slab(m, look.paint, W, c, c + 0.68f, back, front);
            Cabin(m, look, W - 0.1f, c + 0.68f, c + 1.38f, back + 0.1f, front - 1.0f);
            // The spare is 0.72 m wide and centred, so the tail lamps on either side stay
            // uncovered.
            Slab(m, "Ban", 0.72f, c + 0.25f, c + 0.97f, back - 0.25f, back);  // spare wheel
            Slab(m, look.dark, W - 0.3f, c + 1.38f, c + 1.45f, back + 0.4f, front - 1.3f);  // roof rails
            Lamps(m, look, W, c + 0.5f, front, back);
            break;
        case Kind::Van:
            Slab(m, look.paint, W, c, c + 0.7f, front - 0.75f, front);  // short nose
            Slab(m, look.paint, W, c, c + 1.6f, back, front - 0.75f);
            // Ends 3 cm ahead of the tall part's front face, above the nose, so it shows as
            // windscreen and front side windows. Behind it the sides stay plain panels.
            Slab(m, look.glass, W + 0.04f, c + 0.95f, c + 1.5f, front - 1.6f, front - 0.72f);
            Slab(m, look.trim, W + 0.02f, c + 0.5f, c + 0.62f, back, front - 0.75f);  // stripe
            Lamps(m, look, W, c + 0.5f, front, back);
            break;
        case Kind::Pickup: {
            // The cab takes 2.45 m of the 5 m, leaving a bed 2.55 m long.
            const float cabBack = front - 2.45f;
            Slab(m, look.paint, W, c, c + 0.62f, cabBack, front);
            Cabin(m, look, W - 0.1f, c + 0.62f, c + 1.3f, cabBack, front - 1.05f);
            Slab(m, look.paint, W, c, c + 0.15f, back, cabBack);  // bed floor
            // The sides stand on the bed floor, from c + 0.15 to c + 0.65, level with the
            // tailgate's top, and their outer faces are flush with the body.
            for (float side : {-1.f, 1.f})
                m.AddBox(look.paint, {side * (W / 2 - 0.04f), c + 0.4f, (back + cabBack) / 2}, {0.08f, 0.5f, cabBack - back});
            Slab(m, look.paint, W, c + 0.15f, c + 0.65f, back, back + 0.08f);  // tailgate
            Lamps(m, look, W, c + 0.45f, front, back);
            break;
        }
        case Kind::BoxTruck:
            TruckCab(m, look, f, c + 2.1f);
            Slab(m, look.trim, W + 0.1f, c + 0.35f, c + 2.8f, back, front - 2.0f);
            // One centimetre prouder than the box on each side, so that the stripe shows on it.
            Slab(m, look.paint, W + 0.12f, c + 0.45f, c + 0.7f, back, front - 2.0f);  // the firm's stripe
            Lamps(m, look, W, c + 0.7f, front, back);
            break;
        case Kind::DumpTruck:
            TruckCab(m, look, f, c + 2.1f);
            Slab(m, look.trim, W, c + 0.35f, c + 0.5f, back, front - 2.0f);  // tipper floor
            // The sides rise from the floor at c + 0.5 to c + 1.4, below the head board at c +
            // 1.9. Nothing closes the top, so the tipper reads as open.
            for (float side : {-1.f, 1.f})
                m.AddBox(look.trim, {side * (W / 2 - 0.06f), c + 0.95f, (back + front - 2.0f) / 2}, {0.12f, 0.9f, front - 2.0f - back});
            Slab(m, look.trim, W, c + 0.35f, c + 1.9f, front - 2.15f, front - 2.0f);  // head board
            Slab(m, look.trim, W, c + 0.35f, c + 1.3f, back, back + 0.12f);
            Lamps(m, look, W, c + 0.7f, front, back);
            break;
        case Kind::Tanker:
            TruckCab(m, look, f, c + 2.1f);
            // With a radius of 1 m and its centre at c + 1.35, the drum's underside is at c +
            // 0.35, 5 cm clear of the chassis rails. It is 10 cm shorter than the space behind the
            // cab and centred there, so each end has 5 cm to spare.
            DrumZ(m, look.trim, {0, c + 1.35f, (back + front - 2.0f) / 2}, 1.0f, front - 2.1f - back);
            Lamps(m, look, W, c + 0.7f, front, back);
            break;
        case Kind::Bus:
            Slab(m, look.paint, W, c, c + 2.85f, back, front);
            // Stops short of both ends, so it shows on the sides alone; the windscreen is a box of
            // its own, taller and narrower.
            Slab(m, look.glass, W + 0.04f, c + 1.45f, c + 2.55f, back + 0.3f, front - 0.2f);
            Slab(m, look.glass, W - 0.2f, c + 0.9f, c + 2.6f, front - 0.1f, front + 0.04f);  // windscreen
            Slab(m, look.trim, W + 0.06f, c + 0.6f, c + 1.0f, back, front);                  // livery band
            Slab(m, look.dark, W - 0.4f, c + 2.85f, c + 3.1f, -1.0f, 1.0f);                 // roof air unit
            Lamps(m, look, W, c + 0.55f, front, back);
            break;
        case Kind::Angkot:
            Slab(m, look.paint, W, c, c + 1.55f, back, front);
            // Comes 3 cm through the front but stops inside the body at the back, giving side
            // windows and a windscreen in one box and a painted tail.
            Slab(m, look.glass, W + 0.04f, c + 0.95f, c + 1.45f, back + 0.2f, front + 0.03f);
            Slab(m, look.trim, W + 0.02f, c + 0.62f, c + 0.78f, back, front);  // route stripe
            Slab(m, look.dark, W - 0.4f, c + 1.55f, c + 1.65f, back + 0.3f, front - 0.6f);  // roof rack
            Lamps(m, look, W, c + 0.4f, front, back);
            break;
        case Kind::Minibus:
            Slab(m, look.paint, W, c, c + 0.75f, front - 0.6f, front);
            Slab(m, look.paint, W, c, c + 2.1f, back, front - 0.6f);
            // Its front is 5 cm ahead of the tall part and above the nose, so it forms the
            // windscreen as well as the side windows.
            Slab(m, look.glass, W + 0.04f, c + 1.15f, c + 1.9f, back + 0.3f, front - 0.55f);
            Slab(m, look.trim, W + 0.02f, c + 0.7f, c + 0.95f, back, front - 0.6f);
            Lamps(m, look, W, c + 0.5f, front, back);
            break;
    }
    return m;
}

// The axle runs along x and the mesh is centred on its hub, so it can be placed by the wheel's
// centre. A larger wheel gets a wider tyre: a radius of 0.45 gives 0.2 + 0.0675 = 0.2675 m.
Mesh BuildWheel(float radius, bool twin) {
    Mesh mesh;
    const float tyre = 0.2f + radius * 0.15f;
    if (twin) {
        // The two tyres sit 1.1 widths apart, centre to centre, which leaves a tenth of a width
        // open between them.
        mesh.AddCylinderX("Ban", {-tyre * 0.55f, 0, 0}, radius, tyre, 16);
        mesh.AddCylinderX("Ban", {tyre * 0.55f, 0, 0}, radius, tyre, 16);
    } else {
        mesh.AddCylinderX("Ban", {0, 0, 0}, radius, tyre, 16);
    }
    // The rim has to be longer than the tyres to show at their sides: the pair spans 2.1 widths
    // and the rim 2.2, a single tyre 1 and the rim 1.05.
    mesh.AddCylinderX("Velg", {0, 0, 0}, radius * 0.55f, tyre * (twin ? 2.2f : 1.05f), 10);
    return mesh;
}

// The JSON library reads a braced list of pairs that each begin with a string as an object, and
// the four numbers as an array. Alpha is 1, so the paint is opaque.
nlohmann::json Solid(Rgb c) { return {{"shader", "Standard"}, {"colors", {{"_Color", {c[0], c[1], c[2], 1.0}}}}}; }

// The glass colour is the lamp's surface and the glow is added through the picture. A scale of 1
// and an offset of 0 use that picture whole.
nlohmann::json Glowing(Rgb glass, Rgb glow) {
    nlohmann::json m = Solid(glass);
    m["textures"]["_EmissionMap"] = "textures/lamp_glow.png";
    m["colors"]["_EmissionColor"] = {glow[0], glow[1], glow[2], 1.0};
    m["vectors"] = {{"_EmissionMapScaleOffset", {1.0, 1.0, 0.0, 0.0}}};
    return m;
}

// Suspension that carries the vehicle's weight at a tenth of a metre of travel.
nlohmann::json WheelSettings(const Frame& f) {
    // A quarter of the weight divided by 0.1 m. For the 1250 kg sedan that is about 3066 N per
    // wheel and a spring of about 30,656 N/m. The damper below is half of critical damping for
    // that spring and quarter mass, about 3095 N·s/m.
    const double spring = f.mass * 9.81 / 4 / 0.1;
    return {{"radius", f.wheelRadius}, {"mass", 15.0 + f.mass / 200.0}, {"suspensionDistance", 0.3},
            {"spring", spring}, {"damper", 0.5 * 2.0 * std::sqrt(spring * f.mass / 4)},
            {"forwardGrip", 1.1}, {"sidewaysGrip", 1.2}, {"rollInfluence", 0.3}};
}

// Returns the vehicle's node tree and adds its materials and meshes to `out`; the caller stores
// the node. The nodes refer to both by name or path, so the strings used here must stay the same
// on both sides.
SceneNode BuildVehicle(const TrafficSpec& s, int number, TrafficContent& out) {
    const Frame f = FrameOf(s.kind);
    const std::string id = std::to_string(number);
    const std::string folder = "traffic/" + id + "/";
    Look look;
    // Numbered by vehicle, not by kind, so that two sedans can wear different paint.
    look.paint = "CatLalulintas" + id;
    look.trim = "ListLalulintas" + id;
    out.materials[look.paint] = Solid(s.paint);
    out.materials[look.trim] = Solid(s.trim);

    SceneNode root;
    root.name = "Traffic" + id;
    const Mesh body = BuildBody(s, f, look);
    const std::array<float, 6> bounds = body.Bounds();  // min xyz, max xyz
    // Taken from the finished mesh, so roof signs, racks and air units count. The sedan comes to
    // 1.47 m, giving a collider 1.12 m high centred at 0.91.
    const double height = bounds[4];
    nlohmann::json& rigidbody = root.AddComponent("Rigidbody");
    rigidbody["mass"] = f.mass;
    nlohmann::json& box = root.AddComponent("BoxCollider");
    box["center"] = Vec({0, (f.clearance + height) / 2, 0});
    // Width and length come from the frame, so bumpers and proud glass do not enlarge the
    // collider. Its underside is at the clearance, leaving the ground contact to the wheels.
    box["size"] = Vec({f.width, height - f.clearance, f.length});
    nlohmann::json& car = root.AddComponent("CarController");
    // Torques for about 3.5 m/s² of pull, 6 of braking and a hand brake that holds on hills.
    car["fullTorqueOverAllWheels"] = f.mass * 3.5 * f.wheelRadius;
    // Mass times acceleration is the force, and the wheel's radius turns it into torque. The sedan
    // gets 1250 x 1 x 0.32 = 400 N·m in reverse against 1400 forward.
    car["reverseTorque"] = f.mass * 1.0 * f.wheelRadius;
    // Divided by four as one wheel's share of the braking, while the hand brake below is divided
    // by two, as for a pair. The sedan has 600 and 1200 N·m.
    car["brakeTorque"] = f.mass * 6.0 * f.wheelRadius / 4;
    car["maxHandbrakeTorque"] = f.mass * 6.0 * f.wheelRadius / 2;
    car["topSpeed"] = 25.0;
    car["downforce"] = f.mass / 15.0;
    // Kept just above the underside, well below the middle of the collider (0.5 m against 0.91 on
    // the sedan), which makes the vehicle harder to tip over in a bend.
    car["centerOfMassHeight"] = f.clearance + 0.15;
    car["maxSteerAngle"] = 30.0;
    AttachMesh(root.AddChild("Body"), folder + "body.lmesh", body);
    out.meshes.push_back({folder + "body.lmesh", body});

    const Mesh single = BuildWheel(f.wheelRadius, false);
    const Mesh twin = BuildWheel(f.wheelRadius, true);
    out.meshes.push_back({folder + "wheel.lmesh", single});
    // Stored only when a rear axle will use it; the choice of mesh in the loop below tests the
    // same flag, so no node points at a mesh that was not stored.
    if (f.twinRear) out.meshes.push_back({folder + "wheel_twin.lmesh", twin});
    SceneNode& wheels = root.AddChild("Wheels");
    // Half the distance between the wheels of an axle, small enough to keep the tyres inside the
    // body. On the bus 1.25 - 0.3 = 0.95, and the pair reaches 0.29 further, to 1.24.
    const double track = f.width / 2 - (f.twinRear ? 0.3 : 0.18);
    // Front axle first. For the sedan they are at z = 1.3 and -1.2.
    const double axles[2] = {f.length / 2 - f.frontOverhang, -f.length / 2 + f.rearOverhang};
    int k = 0;
    for (int axle = 0; axle < 2; ++axle) {
        // Numbers the wheels 0 and 1 at the front, 2 and 3 at the rear, negative x first in each
        // pair.
        for (double side : {-track, track}) {
            SceneNode& wheel = wheels.AddChild("Wheel" + std::to_string(k++));
            // Mount at the top of the travel: at rest the wheel's centre is a radius up.
            wheel.position = {side, f.wheelRadius + 0.2, axles[axle]};
            wheel.AddComponent("WheelCollider")["settings"] = WheelSettings(f);
            SceneNode& visual = wheel.AddChild("Visual");
            // The 0.2 here and in the mount is the 0.3 m of suspension travel less the 0.1 m taken
            // up by the weight. The two cancel, so the drawn wheel touches y = 0; a change to the
            // travel or the spring's sag must change both.
            visual.position = {0, -0.2, 0};
            const bool useTwin = axle == 1 && f.twinRear;
            AttachMesh(visual, folder + (useTwin ? "wheel_twin.lmesh" : "wheel.lmesh"), useTwin ? twin : single);
        }
    }
    return root;
}

// A rough ball, each puff of smoke or dust.
Mesh BuildPuff(const std::string& material) {
    // Sized one unit across. Ring 0 is the top pole and ring 4 the bottom one, where the quads
    // narrow to triangles.
    Mesh m;
    constexpr int kRings = 4, kSegments = 6;
    constexpr float kPi = 3.14159265f;
    auto at = [](int ring, int seg) {
        const float a = kPi * static_cast<float>(ring) / kRings;
        const float b = 2.f * kPi * static_cast<float>(seg) / kSegments;
        return V3{0.5f * std::sin(a) * std::cos(b), 0.5f * std::cos(a), 0.5f * std::sin(a) * std::sin(b)};
    };
    for (int r = 0; r < kRings; ++r)
        for (int k = 0; k < kSegments; ++k)
            m.AddQuad(material, at(r, k), at(r + 1, k), at(r + 1, k + 1), at(r, k + 1));
    return m;
}

// A pooled effect: puffs that play when handed out and go back after `timeOut` seconds.
SceneNode BuildEffect(const std::string& name, const std::string& mesh, const std::string& material,
                      nlohmann::json motion, double timeOut) {
    // `mesh` and `material` have to name entries the caller adds to the content. `timeOut` should
    // exceed the puffs' lifetime, or they would vanish in mid-air when the effect is recycled: the
    // callers use 2.0 s for 1.6 and 2.5 s for 2.0.
    SceneNode effect;
    effect.name = name;
    motion["mesh"] = MeshAsset(mesh);
    motion["material"] = MaterialAsset(material);
    effect.components.push_back({"ParticleSystem", std::move(motion)});
    effect.AddComponent("ParticleSystemRecycler")["TimeOut"] = timeOut;
    return effect;
}

// One traffic group of the driving scene: pools "Car1".."Car20" of `perPool` vehicles each,
// and the exhaust and dust effects, built ahead one per frame under its "Mobil" holder.
SceneNode BuildGroup(const std::string& name, int perPool) {
    // Pools are allocated to their full size, so `perPool` sets the group's whole cost: 20 effects
    // plus 20 times `perPool` vehicles, which is 40, 100 and 220 objects for the three groups.
    SceneNode group;
    group.name = name;
    nlohmann::json pools = nlohmann::json::array();
    for (const auto& [label, count] : {std::pair{"AsapKnalpot", 12}, std::pair{"Debu", 8}}) {
        pools.push_back({{"label", label},
                         {"MaxItems", count},
                         {"Template", {{"prefab", label}}},
                         {"PoolParent", ObjectRef("Mobil")},
                         {"PreAllocateCount", count}});
    }
    for (size_t i = 0; i < kVehicles.size(); ++i) {
        // Counts from 1, as BuildVehicle's numbers do; label and template must carry the same
        // number.
        const std::string n = std::to_string(i + 1);
        pools.push_back({{"label", "Car" + n},
                         {"MaxItems", perPool},
                         {"Template", {{"prefab", "Traffic" + n}}},
                         {"PoolParent", ObjectRef("Mobil")},
                         {"PreAllocateCount", perPool}});
    }
    group.AddComponent("RecyclerManager")["Pools"] = std::move(pools);
    group.AddComponent("TrafficPath");
    // The name must match the parent reference given to the pools above.
    group.AddChild("Mobil");
    return group;
}

}  // namespace

// Gathers everything into one result. The prefabs come out as the vehicles in table order, then
// the two effects, then the three groups, which refer to the earlier ones by name.
TrafficContent BuildTrafficContent() {
    TrafficContent out;
    // This key and the three after it are the default names in Look, so renaming one means
    // changing both places.
    out.materials["KacaLalulintas"] = {{"shader", "Transparent"}, {"colors", {{"_Color", {0.2, 0.26, 0.3, 0.75}}}}};
    out.materials["Bumper"] = Solid({0.12, 0.12, 0.13});
    out.materials["LampuDepanLalulintas"] = Glowing({0.95, 0.95, 0.9}, {0.6, 0.6, 0.55});
    out.materials["LampuBelakangLalulintas"] = Glowing({0.8, 0.08, 0.06}, {0.7, 0.05, 0.03});
    for (size_t i = 0; i < kVehicles.size(); ++i)
        out.prefabs.push_back(BuildVehicle(kVehicles[i], static_cast<int>(i) + 1, out));
    // Diesel smoke drifts up and back from the exhaust; road dust hangs low and spreads.
    out.materials["Asap"] = {{"shader", "Transparent"}, {"colors", {{"_Color", {0.16, 0.16, 0.17, 0.55}}}}};
    // "Debu" names both this material and the dust prefab, and the pools in BuildGroup find the
    // effect by the prefab's name.
    out.materials["Debu"] = {{"shader", "Transparent"}, {"colors", {{"_Color", {0.62, 0.53, 0.4, 0.45}}}}};
    out.meshes.push_back({"traffic/asap.lmesh", BuildPuff("Asap")});
    out.meshes.push_back({"traffic/debu.lmesh", BuildPuff("Debu")});
    out.prefabs.push_back(BuildEffect("AsapKnalpot", "traffic/asap.lmesh", "Asap",
                                      {{"burst", 8}, {"lifetime", 1.6}, {"startSpeed", 1.5}, {"spread", 0.4},
                                       {"rise", 0.8}, {"drag", 1.2}, {"startSize", 0.25}, {"endSize", 1.4}},
                                      2.0));
    out.prefabs.push_back(BuildEffect("Debu", "traffic/debu.lmesh", "Debu",
                                      {{"burst", 10}, {"lifetime", 2.0}, {"startSpeed", 0.5}, {"spread", 1.5},
                                       {"rise", -0.2}, {"drag", 1.5}, {"startSize", 0.5}, {"endSize", 2.2}},
                                      2.5));
    out.prefabs.push_back(BuildGroup("TrafficLow", kLowPerPool));
    out.prefabs.push_back(BuildGroup("TrafficMedium", kMediumPerPool));
    out.prefabs.push_back(BuildGroup("TrafficHight", kHighPerPool));
    return out;
}

}  // namespace lintas::content
