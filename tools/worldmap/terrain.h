// The ground of the world as a height function: the island outline with the north's flat
// coastal plain and the south's hills, mountains and volcanoes, noise hills, river channels,
// and the roads cut in on a smoothed profile of limited grade that bridges water. Pure data,
// so the game's autopilot can ask the road's height too. Depends on relief.h,
// road_network.h and segment_index.h.
#pragma once

#include <vector>

#include "worldmap/road_network.h"
#include "worldmap/segment_index.h"

namespace lintas::worldmap {

class Terrain {
public:
    static constexpr double kLaneWidth = 3.5;
    static constexpr double kPavedHalfWidth = kLaneWidth;  // two lanes
    static constexpr double kShoulderWidth = 1.5;
    static constexpr double kRoadHalfWidth = kPavedHalfWidth + kShoulderWidth;
    static constexpr double kCutBlend = 30.0;      // ground eases to the road over this width
    static constexpr double kMaxGrade = 0.07;      // rise per metre of road
    static constexpr double kBridgeClearance = 3.0;  // deck above the water
    static constexpr double kSeaLevel = 0.0;
    static constexpr double kRiverHalfWidth = 18.0;

    explicit Terrain(const RoadNetwork& network);

    // Ground before the roads are cut in.
    [[nodiscard]] double NaturalHeight(Point2 p) const;
    // Ground with the roads cut in: what the terrain mesh and collider show.
    [[nodiscard]] double Height(Point2 p) const;
    // Road surface height at arc length s of a road.
    [[nodiscard]] double RoadHeight(int road, double s) const;
    // True where the road runs over water on a bridge.
    [[nodiscard]] bool OnBridge(int road, double s) const;
    [[nodiscard]] bool IsSea(Point2 p) const;
    // Distance to the sea, and whether that shore is the north's flat one, where beaches,
    // mangroves and fish ponds line the coast.
    struct Shore {
        double distance = 0.0;
        bool northPlain = false;
    };
    [[nodiscard]] Shore ShoreAt(Point2 p) const;
    [[nodiscard]] double RiverDistance(Point2 p) const;
    // Nearest road centre line within `radius`: road index, arc length and distance; road
    // -1 when none is that close.
    struct RoadHit {
        int road = -1;
        double at = 0.0;
        double distance = 0.0;
    };
    [[nodiscard]] RoadHit NearestRoad(Point2 p, double radius) const;
    [[nodiscard]] const RoadNetwork& network() const { return network_; }

private:
    struct Profile {
        std::vector<double> height;  // per polyline point
        std::vector<bool> bridge;
    };
    [[nodiscard]] double SouthHills(Point2 p, double coast) const;
    void BuildProfiles();
    [[nodiscard]] double Interpolate(const std::vector<double>& values, const Polyline& line, double s) const;

    const RoadNetwork& network_;
    SegmentIndex roads_{200.0};
    SegmentIndex rivers_{200.0};
    std::vector<Profile> profiles_;
};

}  // namespace lintas::worldmap
