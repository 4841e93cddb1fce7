// RouteGuide. The band is built once as a mesh on the guide's own object; the texts change
// only when what they say changes.
#include "camera/route_guide.h"

#include <cmath>

#include <fmt/format.h>

#include "camera/route_plan.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace lintas {

namespace {

// Metres as a driver reads them: tens of metres up close, tenths of a kilometre beyond.
std::string Metres(float metres) {
    // Rounded to the nearest ten: 304 reads "300 m", and 996 still takes this branch and reads
    // "1000 m".
    if (metres < 1000.f) return fmt::format("{} m", int(std::lround(metres / 10.f)) * 10);
    // Counting whole tenths lets the decimal comma be written directly: 12360 m is 124 tenths, so
    // "12,4 km".
    const long tenths = std::lround(metres / 100.f);
    return fmt::format("{},{} km", tenths / 10, tenths % 10);
}

const char* TurnWords(float degrees) {
    // Exactly 30 degrees to either side still reads as straight on.
    if (degrees > 30.f) return "Belok kanan";
    if (degrees < -30.f) return "Belok kiri";
    return "Lurus";
}

void SetAll(const std::vector<Ref<Text>>& texts, const std::string& value) {
    for (const Ref<Text>& text : texts)
        if (text && text->text() != value) text->SetText(value);
}


}  // namespace

// Projects the point onto each segment, keeps the nearest hit and turns it into arc length. The
// junctions are then scanned in list order, so `junctionAt` must ascend for the first match to be
// the next one. With fewer than two points the default progress comes back: 0 left and no
// junction.
RouteProgress RouteGuide::Locate(const RoutePlan& plan, Vector3 point) {
    RouteProgress out;
    const std::vector<Vector3>& p = plan.points;
    if (p.size() < 2) return out;
    float best = Mathf::Infinity, run = 0.f, total = 0.f;
    const Vector3 q = Flat(point);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Vector3 a = Flat(p[i]), b = Flat(p[i + 1]);
        const Vector3 ab = b - a;
        const float length = ab.magnitude();
        // Repeated points make a segment of length 0, which takes t = 0 instead of dividing by
        // zero.
        const float t =
            length > 0.f ? Mathf::Clamp01(Vector3::Dot(q - a, ab) / (length * length)) : 0.f;
        const float d = (a + ab * t - q).sqrMagnitude();
        // The strict comparison keeps the earlier segment on an exact tie.
        if (d < best) {
            best = d;
            out.along = run + t * length;
        }
        run += length;
    }
    total = run;
    out.left = std::max(0.f, total - out.along);
    for (size_t j = 0; j < plan.junctionAt.size(); ++j) {
        // A junction at 500 is passed over only once `along` exceeds 515; at 510 it is still the
        // next one, and the distance to it is held at 0.
        if (plan.junctionAt[j] + kJunctionPassed < out.along) continue;
        out.nextJunction = int(j);
        out.toJunction = std::max(0.f, plan.junctionAt[j] - out.along);
        break;
    }
    return out;
}

std::string RouteGuide::DistanceText(const RouteProgress& progress) {
    return "Sisa " + Metres(progress.left);
}

std::string RouteGuide::DirectionText(const RoutePlan& plan, const RouteProgress& progress) {
    if (progress.nextJunction < 0) return "Tujuan " + Metres(progress.left) + " - " + plan.tujuan;
    const size_t j = size_t(progress.nextJunction);
    // The junction lists are matched by index. A missing turn counts as 0 and reads as straight
    // on; a missing or empty name is left out of the text.
    const float turn = j < plan.junctionTurn.size() ? plan.junctionTurn[j] : 0.f;
    std::string text = fmt::format("{} {}", TurnWords(turn), Metres(progress.toJunction));
    if (j < plan.junctionName.size() && !plan.junctionName[j].empty())
        text += " - " + plan.junctionName[j];
    return text;
}

void RouteGuide::Start() {
    player_ = GameObject::FindWithTag("Player");
    const std::string asal = PlayerPrefs::GetString("KotaAsal");
    const std::string tujuan = PlayerPrefs::GetString("KotaTujuan");
    // The loop does not stop at a match, so the last plan with the stored pair is the one kept.
    if (plans)
        for (RoutePlan* candidate : plans->GetComponentsInChildren<RoutePlan>(true))
            if (candidate->asal == asal && candidate->tujuan == tujuan) plan_ = candidate;
    // Update returns early without a plan, so the message set here stays on the texts.
    if (!plan_) {
        Log::Info(fmt::format("No planned route from \"{}\" to \"{}\": the map shows none", asal,
                              tujuan));
        ShowNoRoute();
        return;
    }
    DrawBand();
}

void RouteGuide::ShowNoRoute() {
    SetAll(Jarak, "");
    SetAll(Arah, "Rute tidak tersedia");
}

// A flat band along the line, both faces, so it reads from any map camera.
void RouteGuide::DrawBand() {
    const std::vector<Vector3>& p = plan_->points;
    if (p.size() < 2) return;
    MeshData data;
    const float half = kBandWidth * 0.5f;
    for (size_t i = 0; i < p.size(); ++i) {
        // An end point has one neighbour and uses itself for the other. Inner points take the
        // direction from the previous to the next point, so both segments meeting at a bend share
        // one pair of edge vertices.
        const Vector3 before = p[i > 0 ? i - 1 : i], after = p[i + 1 < p.size() ? i + 1 : i];
        Vector3 along = Flat(after - before);
        // Neighbours at the same spot give no direction to normalize, so forward is used.
        along = along.sqrMagnitude() > 0.f ? along.normalized() : Vector3::forward();
        // A quarter turn to the right: along (0, 0, 1) gives side (1, 0, 0).
        const Vector3 side(along.z, 0.f, -along.x);
        // The plan's points are in world space while the mesh hangs on this object, so each vertex
        // is converted to local space.
        data.positions.push_back(transform().InverseTransformPoint(p[i] - side * half));
        data.positions.push_back(transform().InverseTransformPoint(p[i] + side * half));
        data.normals.insert(data.normals.end(), 2, Vector3::up());
    }
    for (uint32_t i = 0; i + 1 < uint32_t(p.size()); ++i) {
        // Point i owns vertices 2i (left edge) and 2i + 1 (right edge), so segment 1 joins
        // vertices 2 to 5. Its two triangles are listed once in each winding.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        data.indices.insert(data.indices.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
    }
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<MeshRenderer>();
    filter->SetSharedMesh(std::make_shared<Mesh>(std::move(data), "RouteBand"));
    if (material) renderer->SetSharedMaterial(material);
}

void RouteGuide::Update() {
    if (!plan_ || !player_) return;
    // The whole line is searched afresh each frame, so a vehicle moved by a jump needs no reset of
    // earlier progress.
    progress_ = Locate(*plan_, player_->transform().position());
    SetAll(Jarak, DistanceText(progress_));
    SetAll(Arah, DirectionText(*plan_, progress_));
}

}  // namespace lintas
