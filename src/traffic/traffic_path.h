// TrafficPath: the process-wide table of named paths (each a PathManager holding one path's
// placed waypoints) and the curve helpers for sampling them. PathManager registers its
// object on creation; entries of unloaded scenes are dropped at the next registration, and
// the table is emptied when a TrafficPath component goes away. Depends on core.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas {

class PathManager final : public Component {
public:
    std::vector<Ref<GameObject>> waypoints;
    bool drawCurved = true;
    float size = 1.f;
    float radius = 0.5f;

    void Awake() override;
    [[nodiscard]] std::vector<Vector3> WaypointPositions() const;
};

class TrafficPath final : public Component {
public:
    static std::map<std::string, Ref<PathManager>>& Paths();

    // Registers the object's PathManager under the object's name without "(Clone)"; a taken
    // name gets "#" and the first free number. The object is renamed to the final name.
    static void AddPath(GameObject& path);
    static void CleanUp();

    // Catmull-Rom samples through the points: (n + 2) * 10 + 1 of them for n points.
    [[nodiscard]] static std::vector<Vector3> GetCurved(const std::vector<Vector3>& waypoints);
    // Uniform Catmull-Rom over a control array of at least 4 points, t in 0..1.
    [[nodiscard]] static Vector3 GetPoint(const std::vector<Vector3>& gizmoPoints, float t);
    [[nodiscard]] static float GetPathLength(const std::vector<Vector3>& waypoints);
    // The Bezier curve with all the points as control points, n * interpolations samples.
    [[nodiscard]] static std::vector<Vector3> SmoothCurve(const std::vector<Vector3>& pathToCurve,
                                                          int interpolations);

    void OnDestroy() override;
};

}  // namespace lintas
