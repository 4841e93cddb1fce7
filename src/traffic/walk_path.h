// WalkPath: a lane grid beside one path's points. Each lane is a row of points parallel to
// the path, lineSpacing apart, with a travel direction from `direction`; the first and last
// entries of a lane repeat its first and last real point. The traffic spawner derives from
// it; walkers use it as it is. Depends on core.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace lintas {

enum class EnumDir { JalurKiri = 0, JalurKanan = 1, Maju = 2, Mundur = 3 };

class WalkPath : public Component {
public:
    int numberOfWays = 1;
    float lineSpacing = 1.f;
    bool loopPath = false;
    EnumDir direction = EnumDir::Maju;
    // The path's points; the positions of pathPointTransform win when those are set.
    std::vector<Vector3> pathPoint;
    std::vector<Ref<GameObject>> pathPointTransform;
    std::vector<int> pointLength;
    std::vector<bool> _forward;
    // [lane][entry]; empty until built.
    std::vector<std::vector<Vector3>> points;

    // Builds _forward, pointLength and points (nothing with fewer than 2 path points). There
    // is no debug view to draw into, so `withDraw` only asks for the build.
    void DrawCurved(bool withDraw);
    [[nodiscard]] Vector3 getNextPoint(int w, int index) const;
    [[nodiscard]] Vector3 getStartPoint(int w) const { return getNextPoint(w, 1); }
    [[nodiscard]] int getPointsTotal(int w) const;
    [[nodiscard]] bool built() const { return !points.empty(); }

    // Whether lane w runs towards higher point numbers under `dir`.
    [[nodiscard]] static bool LaneRunsForward(EnumDir dir, int w);

private:
    [[nodiscard]] std::vector<Vector3> PathPositions() const;
    [[nodiscard]] static Vector3 SideAt(const std::vector<Vector3>& p, int i, bool loop);
    // Offset of lane w from the path, in spacings along the side direction.
    [[nodiscard]] float LaneOffset(int w) const;
};

}  // namespace lintas
