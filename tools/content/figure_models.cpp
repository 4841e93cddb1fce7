// Figures: part meshes on joints and the joint clips of their animator states.
#include "content/figure_models.h"

#include <algorithm>
#include <cmath>

namespace lintas::content {

namespace {

using nlohmann::json;
using V3 = std::array<float, 3>;

// One joint's keys over a clip: rotation (Euler degrees about x, y, z) and optional position.
struct JointKeys {
    // Node names joined by slashes, starting below the node that holds the animator, as in
    // "Pengendara/KakiKiri".
    std::string path;
    // Pairs of time in seconds and angles, in order of time.
    std::vector<std::pair<double, std::array<double, 3>>> rotation;
    // Positions are in the parent's frame and replace the joint's own, so keys must include the
    // place where the joint sits. Left empty, the clip has no position track for it.
    std::vector<std::pair<double, std::array<double, 3>>> position;
};

// Kept to thousandths (of a second, a degree, a metre): finer is not seen, and full doubles
// made the walkers' clips the slowest part of a terrain file to read.
double Thousandths(double value) {
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0" from a sine's tiny tail
}

// Each key becomes one flat row of four numbers: time, x, y, z.
json Keys(const std::vector<std::pair<double, std::array<double, 3>>>& keys) {
    json out = json::array();
    for (const auto& [t, v] : keys)
        out.push_back({Thousandths(t), Thousandths(v[0]), Thousandths(v[1]), Thousandths(v[2])});
    return out;
}

// Turns the joints' keys into one animator state. Tracks without keys and an empty `next` are left
// out of the JSON rather than written empty.
json State(const std::string& name, bool loop, const std::vector<JointKeys>& joints, const std::string& next = "") {
    json tracks = json::array();
    for (const JointKeys& j : joints) {
        json track = {{"path", j.path}};
        if (!j.rotation.empty()) track["rotation"] = Keys(j.rotation);
        if (!j.position.empty()) track["position"] = Keys(j.position);
        tracks.push_back(std::move(track));
    }
    json state = {{"name", name}, {"loop", loop}, {"tracks", std::move(tracks)}};
    if (!next.empty()) state["next"] = next;
    return state;
}

// A joint swinging about x between +a and -a over `period`, starting at `phase` (0..1).
JointKeys Swing(const std::string& path, double amplitude, double period, double phase = 0.0, double offset = 0.0) {
    // Nine keys cover one full sine wave, so the last equals the first and a loop closes without a
    // jump. With amplitude 26 and period 1 the angle is 0 at 0 s, 18.4 at 0.125 s and 26 at 0.25
    // s. A phase of 0.5 gives the opposite swing; `offset` shifts its middle.
    JointKeys j{path, {}, {}};
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const double f = static_cast<double>(i) / kSteps;
        const double a = offset + amplitude * std::sin((f + phase) * 2.0 * 3.14159265358979);
        j.rotation.push_back({f * period, {a, 0, 0}});
    }
    return j;
}

// A single key fixes the joint's rotation for the whole clip.
JointKeys Hold(const std::string& path, std::array<double, 3> euler, double at = 0.0) {
    return {path, {{at, euler}}, {}};
}

// No separator is added, so `folder` must bring its own trailing slash.
std::string PartPath(const std::string& folder, const std::string& part) { return folder + part + ".lmesh"; }

// Adds a child that turns about its own origin, so the mesh must be built with the pivot at zero.
// The mesh is attached each time but stored once per path, so two joints may share a path only if
// they share the same mesh.
SceneNode& Joint(SceneNode& parent, const std::string& name, std::array<double, 3> at, const std::string& meshPath,
                 const Mesh& mesh, std::vector<NamedMesh>& meshes) {
    SceneNode& joint = parent.AddChild(name);
    joint.position = at;
    AttachMesh(joint, meshPath, mesh);
    AddMeshOnce(meshes, meshPath, mesh);
    return joint;
}

const char* Shirt(int outfit) {
    static const char* kShirts[kOutfits] = {"Baju", "Baju1", "Baju2", "Baju3"};
    // Outfits out of range take the nearest valid one instead of reading past the table.
    return kShirts[std::clamp(outfit, 0, kOutfits - 1)];
}

// Trousers alternate: outfits 0 and 2 wear one pair, 1 and 3 the other.
const char* Trousers(int outfit) { return outfit % 2 == 0 ? "Celana" : "Celana1"; }

// ---- people ----

constexpr double kHip = 0.92, kShoulder = 1.42;

// Built upward from the hip joint at zero, so leaning the joint carries neck, head and hair along.
Mesh TorsoMesh(int outfit) {
    Mesh m;
    m.AddYawedBox(Shirt(outfit), Shirt(outfit), {0, 0, 0}, {0.42f, 0.56f, 0.24f}, 0, {1, 1});
    m.AddYawedBox("Kulit", "Kulit", {0, 0.6f, 0}, {0.1f, 0.08f, 0.1f}, 0, {1, 1});  // neck
    m.AddYawedBox("Kulit", "Kulit", {0, 0.66f, 0.01f}, {0.21f, 0.25f, 0.22f}, 0, {1, 1});
    m.AddYawedBox("Rambut", "Rambut", {0, 0.86f, -0.01f}, {0.23f, 0.08f, 0.24f}, 0, {1, 1});
    return m;
}

// Hangs below the shoulder joint, hence the negative heights. The bare forearm starts at -0.62 and
// is 0.36 long, so it ends at -0.26, where the sleeve begins.
Mesh ArmMesh(int outfit) {
    Mesh m;
    m.AddYawedBox(Shirt(outfit), Shirt(outfit), {0, -0.26f, 0}, {0.11f, 0.26f, 0.12f}, 0, {1, 1});
    m.AddYawedBox("Kulit", "Kulit", {0, -0.62f, 0}, {0.09f, 0.36f, 0.1f}, 0, {1, 1});
    return m;
}

// Hangs from the hip. The shoe's bottom is at -0.92, the negative of kHip, so the soles touch the
// ground when the figure stands; change the two together.
Mesh LegMesh(int outfit) {
    Mesh m;
    m.AddYawedBox(Trousers(outfit), Trousers(outfit), {0, -0.86f, 0}, {0.15f, 0.86f, 0.17f}, 0, {1, 1});
    m.AddYawedBox("Sepatu", "Sepatu", {0, -0.92f, 0.04f}, {0.15f, 0.07f, 0.26f}, 0, {1, 1});
    return m;
}

// Builds the four states of a person. `resting` names both the idle state and the default, so it
// must differ from walk, run and sit. Each state keys the rotation of all five joints, so none
// depends on the angles another state left.
json PersonAnimator(const std::string& resting) {
    // A leg and the arm on the other side share a phase, so they swing together as in a real walk.
    const std::vector<JointKeys> walk = {Swing("KakiKiri", 26, 1.0), Swing("KakiKanan", 26, 1.0, 0.5),
                                         Swing("LenganKiri", 22, 1.0, 0.5), Swing("LenganKanan", 22, 1.0),
                                         Hold("Badan", {0, 0, 0})};
    // The offset moves the arms' swing forward: 50 degrees either way about -20 runs from -70 to
    // 30. The body leans 10 degrees throughout.
    const std::vector<JointKeys> run = {Swing("KakiKiri", 42, 0.6), Swing("KakiKanan", 42, 0.6, 0.5),
                                        Swing("LenganKiri", 50, 0.6, 0.5, -20), Swing("LenganKanan", 50, 0.6, 0, -20),
                                        Hold("Badan", {10, 0, 0})};
    const std::vector<JointKeys> idle = {Swing("LenganKiri", 3, 3.0), Swing("LenganKanan", 3, 3.0, 0.5),
                                         Hold("KakiKiri", {0, 0, 0}), Hold("KakiKanan", {0, 0, 0}),
                                         Swing("Badan", 1.5, 3.0)};
    // Seated: thighs forward, the body lowered onto the seat, hands on the knees.
    auto down = [](const std::string& path, double x, double y, double z) {
        // Turns a limb forward by 80 degrees and lowers its joint 0.45 m within 0.6 s. The x, y
        // and z passed in must repeat the joint positions set by AddPerson, or the limb jumps when
        // the clip starts.
        return JointKeys{path, {{0.0, {0, 0, 0}}, {0.6, {-80, 0, 0}}}, {{0.0, {x, y, z}}, {0.6, {x, y - 0.45, z}}}};
    };
    // All five joints hang directly on the figure, so each needs its own lowering by the same
    // 0.45; the hips go from 0.92 to 0.47. The clip does not loop, as a loop would stand the
    // person up again.
    const std::vector<JointKeys> sit = {down("KakiKiri", -0.11, kHip, 0), down("KakiKanan", 0.11, kHip, 0),
                                        down("LenganKiri", -0.27, kShoulder, 0), down("LenganKanan", 0.27, kShoulder, 0),
                                        {"Badan", {{0.0, {0, 0, 0}}}, {{0.0, {0, kHip, 0}}, {0.6, {0, kHip - 0.45, 0}}}}};
    json animator;
    animator["states"] = {State(resting, true, idle), State("walk", true, walk), State("run", true, run),
                          State("sit", false, sit)};
    animator["defaultState"] = resting;
    animator["holdWhenUnseen"] = true;  // hundreds stand about a terrain, few in view
    return animator;
}

// ---- animals ----

json QuadrupedAnimator(double period, const std::string& headPath, bool walks) {
    // Legs move in diagonal pairs: front left with back right, and the other two half a period
    // later.
    auto legs = [&](double amplitude, double p) {
        return std::vector<JointKeys>{Swing("KakiDepanKiri", amplitude, p), Swing("KakiDepanKanan", amplitude, p, 0.5),
                                      Swing("KakiBelakangKiri", amplitude, p, 0.5), Swing("KakiBelakangKanan", amplitude, p)};
    };
    // The standing clips hold the legs at zero and leave the movement to the head.
    auto still = [] {
        return std::vector<JointKeys>{Hold("KakiDepanKiri", {0, 0, 0}), Hold("KakiDepanKanan", {0, 0, 0}),
                                      Hold("KakiBelakangKiri", {0, 0, 0}), Hold("KakiBelakangKanan", {0, 0, 0})};
    };
    std::vector<JointKeys> eat = still();
    // The head stays lowered and nods between 50 and 60 degrees, back at its first angle after 2 s
    // so that the loop is smooth.
    eat.push_back({headPath, {{0.0, {50, 0, 0}}, {1.0, {60, 0, 0}}, {2.0, {50, 0, 0}}}, {}});
    std::vector<JointKeys> look = still();
    // The head turns 35 degrees to one side, then 30 to the other, and ends straight ahead as it
    // began.
    look.push_back({headPath, {{0.0, {-5, 0, 0}}, {1.0, {-5, -35, 0}}, {2.5, {-5, 30, 0}}, {3.5, {-5, 0, 0}}}, {}});
    std::vector<JointKeys> idle = still();
    idle.push_back(Swing(headPath, 4, 2.5));
    json states = {State("eat", true, eat), State("look", true, look), State("idle", true, idle)};
    if (walks) {
        std::vector<JointKeys> walk = legs(22, period);
        // Half the leg period gives two nods to each full stride. The run below is quicker, at
        // 0.55 of the period, and holds the head still.
        walk.push_back(Swing(headPath, 5, period / 2));
        std::vector<JointKeys> run = legs(40, period * 0.55);
        run.push_back(Hold(headPath, {-10, 0, 0}));
        states.push_back(State("walk", true, walk));
        states.push_back(State("run", true, run));
    }
    return {{"states", states}, {"defaultState", "idle"}, {"holdWhenUnseen", true}};
}

// The proportions of one four-legged animal in metres, from which AddQuadruped works out meshes,
// joints and stride.
struct Quadruped {
    std::string kind;  // mesh name prefix
    // Material names: `coat` for most of the body, `accent` for the patch on the trunk and the
    // muzzle.
    std::string coat, accent;
    V3 body;           // width, height, length of the trunk
    // Also the height of the trunk's underside and of the leg joints, so the feet reach the ground
    // at zero.
    double legLength;
    double legWidth;
    V3 head;
    double neckUp;  // head joint above the trunk's top front
};

// The trunk's mesh sits on the figure itself, whose origin is on the ground; only the legs and the
// head are joints. Their names must match the paths in QuadrupedAnimator.
SceneNode& AddQuadruped(SceneNode& parent, const std::string& name, const Quadruped& q, const std::string& folder,
                        std::vector<NamedMesh>& meshes, bool walks) {
    SceneNode& figure = parent.AddChild(name);
    const float lw = static_cast<float>(q.legWidth), ll = static_cast<float>(q.legLength);
    Mesh trunk;
    trunk.AddYawedBox(q.coat, q.coat, {0, ll, 0}, q.body, 0, {1, 1});
    // The patch is 2 percent wider than the trunk, so it stands out at the sides instead of lying
    // in the same plane: 0.816 against 0.8 for the cow.
    trunk.AddYawedBox(q.accent, q.accent, {0, ll + q.body[1] * 0.55f, -q.body[2] * 0.1f}, {q.body[0] * 1.02f, q.body[1] * 0.3f, q.body[2] * 0.4f}, 0, {1, 1});
    trunk.AddYawedBox(q.coat, q.coat, {0, ll + q.body[1] * 0.5f, -q.body[2] / 2 - 0.05f}, {0.05f, q.body[1] * 0.6f, 0.08f}, 0, {1, 1});  // tail
    AttachMesh(figure, PartPath(folder, q.kind + "_badan"), trunk);
    AddMeshOnce(meshes, PartPath(folder, q.kind + "_badan"), trunk);
    Mesh leg;
    leg.AddYawedBox(q.coat, q.coat, {0, -ll, 0}, {lw, ll, lw}, 0, {1, 1});
    leg.AddYawedBox("Kuku", "Kuku", {0, -ll, 0}, {lw * 1.05f, 0.05f, lw * 1.05f}, 0, {1, 1});
    // Sets the outer faces of the legs flush with the trunk's sides: for the cow 0.4 - 0.08 =
    // 0.32, and half a leg's width further out is 0.4 again.
    const double x = q.body[0] / 2 - q.legWidth / 2, z = q.body[2] / 2 - q.legWidth;
    // Front is +z. The four legs share one mesh and path, and differ only in name and place.
    for (auto [legName, lx, lz] : {std::tuple{"KakiDepanKiri", -x, z}, std::tuple{"KakiDepanKanan", x, z},
                                   std::tuple{"KakiBelakangKiri", -x, -z}, std::tuple{"KakiBelakangKanan", x, -z}})
        Joint(figure, legName, {lx, q.legLength, lz}, PartPath(folder, q.kind + "_kaki"), leg, meshes);
    Mesh head;
    // The joint is at the back of the head and the box reaches forward from it, so a nod swings
    // the muzzle rather than spinning the head about its middle.
    head.AddYawedBox(q.coat, q.coat, {0, -q.head[1] / 2, q.head[2] / 2}, q.head, 0, {1, 1});
    // Centred at 95 percent of the head's length and 20 percent deep, the muzzle reaches 5 percent
    // past its front.
    head.AddYawedBox(q.accent, q.accent, {0, -q.head[1] / 2, q.head[2] * 0.95f}, {q.head[0] * 0.8f, q.head[1] * 0.5f, q.head[2] * 0.2f}, 0, {1, 1});
    Joint(figure, "Kepala", {0, q.legLength + q.body[1] + q.neckUp, q.body[2] / 2}, PartPath(folder, q.kind + "_kepala"),
          head, meshes);
    // Longer legs stride more slowly: the cow's 0.75 gives a period of 1.2 s, and a run of 0.66 s.
    figure.AddComponent("Animator") = QuadrupedAnimator(q.legLength * 1.6, "Kepala", walks);
    return figure;
}

}  // namespace

void AddMeshOnce(std::vector<NamedMesh>& meshes, const std::string& path, const Mesh& mesh) {
    // The path alone decides: the first mesh stored under it stays and a later one is dropped,
    // even if it differs. Anything that changes a mesh's shape or materials must therefore be part
    // of its path.
    for (const NamedMesh& m : meshes)
        if (m.path == path) return;
    meshes.push_back({path, mesh});
}

SceneNode& AddPerson(SceneNode& parent, const std::string& name, int outfit, const std::string& restingState,
                     const std::string& folder, std::vector<NamedMesh>& meshes) {
    // The outfit goes into the file names because it changes the materials. It is clamped as in
    // Shirt, so an outfit out of range shares the file of the shirt it wears.
    const std::string o = std::to_string(std::clamp(outfit, 0, kOutfits - 1));
    SceneNode& figure = parent.AddChild(name);
    // Joint names here are the track paths in PersonAnimator; renaming one leaves its tracks
    // without a target. Left and right limbs use the same mesh file.
    Joint(figure, "Badan", {0, kHip, 0}, PartPath(folder, "orang_badan" + o), TorsoMesh(outfit), meshes);
    Joint(figure, "LenganKiri", {-0.27, kShoulder, 0}, PartPath(folder, "orang_lengan" + o), ArmMesh(outfit), meshes);
    Joint(figure, "LenganKanan", {0.27, kShoulder, 0}, PartPath(folder, "orang_lengan" + o), ArmMesh(outfit), meshes);
    Joint(figure, "KakiKiri", {-0.11, kHip, 0}, PartPath(folder, "orang_kaki" + o), LegMesh(outfit), meshes);
    Joint(figure, "KakiKanan", {0.11, kHip, 0}, PartPath(folder, "orang_kaki" + o), LegMesh(outfit), meshes);
    figure.AddComponent("Animator") = PersonAnimator(restingState);
    return figure;
}

// The cow gets walk and run as well as eat, look and idle.
SceneNode& AddCow(SceneNode& parent, const std::string& name, const std::string& folder, std::vector<NamedMesh>& meshes) {
    const Quadruped cow{"sapi", "Sapi", "SapiBelang", {0.8f, 0.8f, 1.9f}, 0.75, 0.16, {0.36f, 0.38f, 0.5f}, 0.1};
    return AddQuadruped(parent, name, cow, folder, meshes, true);
}

// The goat has no walk or run state, so only eat, look and idle can be asked of it. Its head joint
// is at 0.45 + 0.38 + 0.15 = 0.98 m.
SceneNode& AddGoat(SceneNode& parent, const std::string& name, const std::string& folder, std::vector<NamedMesh>& meshes) {
    const Quadruped goat{"kambing", "Kambing", "KambingGelap", {0.36f, 0.38f, 0.8f}, 0.45, 0.08, {0.18f, 0.2f, 0.3f}, 0.15};
    return AddQuadruped(parent, name, goat, folder, meshes, false);
}

SceneNode& AddChicken(SceneNode& parent, const std::string& name, const std::string& folder,
                      std::vector<NamedMesh>& meshes) {
    SceneNode& figure = parent.AddChild(name);
    Mesh body;
    body.AddYawedBox("Ayam", "Ayam", {0, 0.16f, 0}, {0.2f, 0.2f, 0.3f}, 0, {1, 1});
    body.AddYawedBox("Ayam", "Ayam", {0, 0.3f, -0.16f}, {0.08f, 0.14f, 0.08f}, 0, {1, 1});  // tail
    // The legs are part of the body's mesh and do not move; they reach from the ground to 0.16,
    // where the body starts.
    for (float x : {-0.05f, 0.05f}) body.AddYawedBox("Kuku", "Kuku", {x, 0, 0}, {0.025f, 0.16f, 0.025f}, 0, {1, 1});
    AttachMesh(figure, PartPath(folder, "ayam_badan"), body);
    AddMeshOnce(meshes, PartPath(folder, "ayam_badan"), body);
    Mesh head;
    head.AddYawedBox("Ayam", "Ayam", {0, 0, 0.02f}, {0.1f, 0.14f, 0.1f}, 0, {1, 1});
    head.AddYawedBox("Jengger", "Jengger", {0, 0.14f, 0.02f}, {0.03f, 0.05f, 0.08f}, 0, {1, 1});
    head.AddYawedBox("Paruh", "Paruh", {0, 0.06f, 0.09f}, {0.03f, 0.03f, 0.05f}, 0, {1, 1});
    Joint(figure, "Kepala", {0, 0.3, 0.12}, PartPath(folder, "ayam_kepala"), head, meshes);
    // Down within 0.15 s, up again by 0.3 s, then a pause to 0.9 s before the loop pecks again.
    const std::vector<JointKeys> peck = {{"Kepala", {{0.0, {0, 0, 0}}, {0.15, {70, 0, 0}}, {0.3, {0, 0, 0}}, {0.9, {0, 0, 0}}}, {}}};
    // Holds each side for about half a second and turns in only 0.1 s, a bird's quick glance.
    const std::vector<JointKeys> look = {{"Kepala", {{0.0, {0, -40, 0}}, {0.5, {0, -40, 0}}, {0.6, {0, 40, 0}}, {1.2, {0, 40, 0}}}, {}}};
    const std::vector<JointKeys> idle = {Swing("Kepala", 5, 1.2)};
    figure.AddComponent("Animator") = {{"states", {State("eat", true, peck), State("look", true, look), State("idle", true, idle)}},
                                       {"defaultState", "idle"},
                                       {"holdWhenUnseen", true}};
    return figure;
}

SceneNode& AddCyclist(SceneNode& parent, const std::string& name, int outfit, const std::string& folder,
                      std::vector<NamedMesh>& meshes) {
    SceneNode& figure = parent.AddChild(name);
    Mesh frame;
    frame.AddYawedBox("Sepeda", "Sepeda", {0, 0.55f, 0}, {0.05f, 0.05f, 0.95f}, 0, {1, 1});
    frame.AddYawedBox("Sepeda", "Sepeda", {0, 0.35f, 0.05f}, {0.05f, 0.5f, 0.05f}, 0, {1, 1});
    frame.AddYawedBox("Sepeda", "Sepeda", {0, 0.35f, 0.5f}, {0.05f, 0.6f, 0.05f}, 0, {1, 1});
    frame.AddYawedBox("Sepatu", "Sepatu", {0, 0.85f, 0.05f}, {0.14f, 0.05f, 0.24f}, 0, {1, 1});  // saddle
    frame.AddYawedBox("Sepeda", "Sepeda", {0, 0.95f, 0.5f}, {0.5f, 0.04f, 0.04f}, 0, {1, 1});     // bars
    AttachMesh(figure, PartPath(folder, "sepeda_rangka"), frame);
    AddMeshOnce(meshes, PartPath(folder, "sepeda_rangka"), frame);
    Mesh wheel;
    // The radius equals the height of the wheel joints below, so both wheels stand on the ground.
    wheel.AddCylinderX("Ban", {0, 0, 0}, 0.34f, 0.05f, 16);
    // A single bar across the wheel makes its turning visible, which a plain round wheel would not
    // show.
    wheel.AddYawedBox("Velg", "Velg", {0, -0.3f, 0}, {0.02f, 0.6f, 0.02f}, 0, {1, 1});
    Joint(figure, "RodaDepan", {0, 0.34, 0.55}, PartPath(folder, "sepeda_roda"), wheel, meshes);
    Joint(figure, "RodaBelakang", {0, 0.34, -0.45}, PartPath(folder, "sepeda_roda"), wheel, meshes);
    // The resting state passed here has no effect, since the rider's animator is removed on the
    // next line; the joints are child nodes and stay.
    SceneNode& rider = AddPerson(figure, "Pengendara", outfit, "idle1", folder, meshes);
    rider.components.clear();  // the bicycle's animator moves the rider's joints too
    rider.position = {0, -0.05, 0};  // hips on the saddle
    auto spin = [](const std::string& path, double period) {
        // Steps of 120 degrees keep each stretch under half a turn, so the direction stays clear
        // even where rotations are blended the shortest way. Keys at 0 and 360 alone could blend
        // to no turn at all.
        return JointKeys{path, {{0.0, {0, 0, 0}}, {period / 3, {120, 0, 0}}, {2 * period / 3, {240, 0, 0}}, {period, {360, 0, 0}}}, {}};
    };
    // Tracks are found from the bicycle's node, so the rider's joints need this prefix.
    const std::string r = "Pengendara/";
    // Wheels and legs share the period of 0.8 s, so all moving tracks end together and the loop
    // has no hitch. The thighs swing 25 degrees about -45, from -70 to -20, in opposite phase.
    const std::vector<JointKeys> pedal = {spin("RodaDepan", 0.8), spin("RodaBelakang", 0.8),
                                          Swing(r + "KakiKiri", 25, 0.8, 0, -45), Swing(r + "KakiKanan", 25, 0.8, 0.5, -45),
                                          Hold(r + "LenganKiri", {-55, 0, 0}), Hold(r + "LenganKanan", {-55, 0, 0}),
                                          {r + "Badan", {{0.0, {20, 0, 0}}}, {}}};
    // The same movement in 0.45 s, with a wider leg swing and the body leaning 30 degrees instead
    // of 20.
    const std::vector<JointKeys> fast = {spin("RodaDepan", 0.45), spin("RodaBelakang", 0.45),
                                         Swing(r + "KakiKiri", 30, 0.45, 0, -45), Swing(r + "KakiKanan", 30, 0.45, 0.5, -45),
                                         Hold(r + "LenganKiri", {-60, 0, 0}), Hold(r + "LenganKanan", {-60, 0, 0}),
                                         {r + "Badan", {{0.0, {30, 0, 0}}}, {}}};
    // Stopped: the left leg stays raised as if on its pedal, while the right hangs straight and 8
    // degrees out to the side. The wheels have no tracks here.
    const std::vector<JointKeys> rest = {Hold(r + "KakiKiri", {-45, 0, 0}), Hold(r + "KakiKanan", {0, 0, 8}),
                                         Hold(r + "LenganKiri", {-55, 0, 0}), Hold(r + "LenganKanan", {-55, 0, 0}),
                                         {r + "Badan", {{0.0, {15, 0, 0}}}, {}}};
    // The default must be spelled exactly as one of the states, here "idle1"; "Take 001" is the
    // ordinary pedalling.
    figure.AddComponent("Animator") = {{"states", {State("Take 001", true, pedal), State("run", true, fast), State("idle1", true, rest)}},
                                       {"defaultState", "idle1"},
                                       {"holdWhenUnseen", true}};
    return figure;
}

}  // namespace lintas::content
