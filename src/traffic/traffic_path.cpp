// TrafficPath and PathManager: the path table and the curves.
#include "traffic/traffic_path.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace lintas {

// Keeps a table of named paths and turns waypoints into sampled curves. A PathManager enters
// itself on Awake through AddPath, which settles a free name and renames the object to match.
// GetCurved pads the waypoints and samples them with GetPoint, giving a curve through the
// waypoints; SmoothCurve gives a Bezier curve, which in general meets only the first and last. The
// curve helpers do not use the table.
void PathManager::Awake() { TrafficPath::AddPath(gameObject()); }

std::vector<Vector3> PathManager::WaypointPositions() const {
    std::vector<Vector3> out;
    out.reserve(waypoints.size());
    // Empty references are left out, so the result can be shorter than `waypoints` and its indexes
    // need not match.
    for (const Ref<GameObject>& w : waypoints)
        if (w) out.push_back(w->transform().position());
    return out;
}

std::map<std::string, Ref<PathManager>>& TrafficPath::Paths() {
    static std::map<std::string, Ref<PathManager>> paths;
    return paths;
}

namespace {
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    // Repeated markers go too: "Road(Clone)(Clone)" becomes "Road".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}
}  // namespace

void TrafficPath::AddPath(GameObject& path) {
    std::string name = WithoutClone(path.name());
    PathManager* manager = path.GetComponentInChildren<PathManager>(true);
    if (!manager) {
        Log::Warning(fmt::format("Called AddPath() but {} has no PathManager attached.", path.name()));
        return;
    }
    // Dropping dead entries first frees their names, so a path loaded again is not numbered
    // because of its former self.
    CleanUp();
    auto& paths = Paths();
    if (paths.contains(name)) {
        int n = 1;
        while (paths.contains(fmt::format("{}#{}", name, n))) ++n;
        const std::string renamed = fmt::format("{}#{}", name, n);
        Log::Info(fmt::format("Renamed {} to {} because a path with the same name was found.",
                              path.name(), renamed));
        name = renamed;
    }
    path.SetName(name);
    paths[name] = manager;
}

void TrafficPath::CleanUp() {
    std::erase_if(Paths(), [](const auto& entry) { return !entry.second; });
}

void TrafficPath::OnDestroy() { Paths().clear(); }

std::vector<Vector3> TrafficPath::GetCurved(const std::vector<Vector3>& waypoints) {
    const size_t n = waypoints.size();
    if (n < 2) return {};
    std::vector<Vector3> control(n + 2);
    for (size_t i = 0; i < n; ++i) control[i + 1] = waypoints[i];
    // GetPoint needs a neighbour beyond each end. With waypoint 1 repeated in front, p0 equals p2
    // in the first section and the curve starts with zero slope; at the far end the last waypoint
    // is doubled.
    control[0] = waypoints[1];
    control[n + 1] = waypoints[n - 1];
    // For 3 waypoints this is 50 steps, so 51 samples, spaced evenly in t and not in distance.
    const size_t count = (n + 2) * 10;
    std::vector<Vector3> out;
    out.reserve(count + 1);
    for (size_t i = 0; i <= count; ++i)
        out.push_back(GetPoint(control, static_cast<float>(i) / static_cast<float>(count)));
    return out;
}

Vector3 TrafficPath::GetPoint(const std::vector<Vector3>& c, float t) {
    const int length = static_cast<int>(c.size());
    if (length < 4) return length > 0 ? c.front() : Vector3::zero();
    const int sections = length - 3;
    // With 5 points there are 2 sections, and t = 0.75 gives s = 1, u = 0.5. At t = 1 the floor
    // would name a section past the end; the clamp keeps the last one with u = 1, which yields p2.
    const int s = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), length - 4);
    const float u = t * static_cast<float>(sections) - static_cast<float>(s);
    const Vector3 p0 = c[static_cast<size_t>(s)], p1 = c[static_cast<size_t>(s + 1)];
    const Vector3 p2 = c[static_cast<size_t>(s + 2)], p3 = c[static_cast<size_t>(s + 3)];
    return ((-p0 + p1 * 3.f - p2 * 3.f + p3) * (u * u * u) +
            (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (u * u) + (p2 - p0) * u + p1 * 2.f) *
           0.5f;
}

float TrafficPath::GetPathLength(const std::vector<Vector3>& waypoints) {
    float length = 0.f;
    for (size_t i = 1; i < waypoints.size(); ++i)
        length += Vector3::Distance(waypoints[i - 1], waypoints[i]);
    return length;
}

std::vector<Vector3> TrafficPath::SmoothCurve(const std::vector<Vector3>& pathToCurve,
                                              int interpolations) {
    const int k = std::max(1, interpolations);
    const int n = static_cast<int>(pathToCurve.size());
    // 4 points with 3 interpolations give m = 11: 12 samples, with t running from 0 to 1
    // inclusive.
    const int m = n * k - 1;
    std::vector<Vector3> out;
    if (n == 0) return out;
    out.reserve(static_cast<size_t>(n * k));
    for (int i = 0; i <= m; ++i) {
        const float t = m == 0 ? 0.f : static_cast<float>(i) / static_cast<float>(m);
        std::vector<Vector3> copy = pathToCurve;
        // De Casteljau's scheme: each round blends neighbours into one point fewer until copy[0]
        // is the sample. q must go upwards, since copy[q + 1] has to hold the previous round's
        // value.
        for (int j = n - 1; j >= 1; --j)
            for (int q = 0; q < j; ++q)
                copy[static_cast<size_t>(q)] =
                    copy[static_cast<size_t>(q)] * (1.f - t) + copy[static_cast<size_t>(q + 1)] * t;
        out.push_back(copy[0]);
    }
    return out;
}

}  // namespace lintas
