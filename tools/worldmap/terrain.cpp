// Height of the ground and the road profiles.
#include "worldmap/terrain.h"

#include <algorithm>
#include <cmath>

#include "worldmap/noise.h"
#include "worldmap/relief.h"

namespace lintas::worldmap {

namespace {

constexpr uint64_t kHillSeed = 7001;
constexpr uint64_t kRidgeSeed = 7002;
constexpr uint64_t kSouthHillSeed = 7003;
constexpr double kSouthHillHeight = 85.0;
constexpr double kSouthHillsClearOfRoads = 170.0;
constexpr double kCityGround = 520.0;  // a little beyond the towns' building radii
constexpr double kTownGround = 200.0;
constexpr int kSmoothHalfWindow = 16;  // samples each side, about 80 m
constexpr double kMinRoadHeight = 1.5;

}  // namespace

Terrain::Terrain(const RoadNetwork& network) : network_(network) {
    for (size_t r = 0; r < network.roads().size(); ++r) {
        roads_.AddLine(static_cast<int>(r), network.roads()[r].line.points);
    }
    const std::vector<River>& rivers = network.map().rivers;
    for (size_t r = 0; r < rivers.size(); ++r) rivers_.AddLine(static_cast<int>(r), rivers[r].points);
    BuildProfiles();
}

bool Terrain::IsSea(Point2 p) const { return !InsidePolygon(network_.map().land, p); }

Terrain::Shore Terrain::ShoreAt(Point2 p) const {
    const std::vector<Point2>& land = network_.map().land;
    return {DistanceToOutline(land, p), NorthPlainWeight(Southness(land, p)) > 0.5};
}

double Terrain::RiverDistance(Point2 p) const {
    return rivers_.Nearest(p, kRiverHalfWidth * 4).distance;
}

// The south's hills: ridged noise, steep in places, that the roads, towns and volcanoes keep
// out of. Roads and towns lie on the valley floors, so the hills rise beside them and leave
// the road profiles and the town grounds as they were.
double Terrain::SouthHills(Point2 p, double coast) const {
    const double ridge = 1.0 - std::abs(2.0 * FractalNoise(p.x / 520.0, p.z / 520.0, kSouthHillSeed, 4) - 1.0);
    double hills = kSouthHillHeight * ridge * ridge * std::min(1.0, coast / 600.0);
    if (hills < 0.5) return hills;
    const RoadHit road = NearestRoad(p, kSouthHillsClearOfRoads);
    if (road.road >= 0) hills *= SmoothStep(kRoadHalfWidth + kCutBlend, kSouthHillsClearOfRoads, road.distance);
    for (const Place& place : network_.map().places) {
        const double town = place.isCity ? kCityGround : kTownGround;
        hills *= SmoothStep(town, town + 250.0, Distance(p, place.position));
    }
    // The volcanoes rise clean out of the hills, their cones unbroken.
    for (const Mountain& m : network_.map().mountains) hills *= SmoothStep(0.7, 1.1, Distance(p, m.position) / m.radius);
    return hills;
}

double Terrain::NaturalHeight(Point2 p) const {
    const WorldMap& map = network_.map();
    const double coast = DistanceToOutline(map.land, p);
    if (IsSea(p)) return -std::min(40.0, 1.0 + coast * 0.03);
    // Coastal plain rising inland, with hills that grow away from the shore: the north's
    // plain stays low and flat, the south rolls up into steep hills.
    const double south = Southness(map.land, p);
    const double flat = NorthPlainWeight(south), hilly = SouthHillWeight(south);
    double h = 0.8 + std::min(1.0, coast / 900.0) * (12.0 - 8.0 * flat);
    const double hills = FractalNoise(p.x / 700.0, p.z / 700.0, kHillSeed, 4);
    h += 30.0 * hills * hills * std::min(1.0, coast / 2000.0) * (1.0 - 0.85 * flat);
    if (hilly > 0) h += hilly * SouthHills(p, coast);
    for (const Mountain& m : map.mountains) {
        const double r = Distance(p, m.position) / m.radius;
        if (r >= 1.0) continue;
        const double bump = (1 - r * r) * (1 - r * r);
        const double ridges = 0.8 + 0.4 * FractalNoise(p.x / 150.0, p.z / 150.0, kRidgeSeed, 3);
        h += m.height * bump * ridges;
        if (m.crater && r < 0.1) h -= m.height * 0.2 * (1 - (r / 0.1) * (r / 0.1));
    }
    // River channels below sea level, so the sea plane shows in them.
    const double river = RiverDistance(p);
    h = h + (-2.5 - h) * SmoothStep(kRiverHalfWidth * 3, kRiverHalfWidth, river);
    // The shore itself slopes into the sea; in the south it breaks off in cliffs.
    return std::min(h, 0.8 + coast * (0.25 + 0.5 * hilly));
}

void Terrain::BuildProfiles() {
    profiles_.clear();
    for (const Road& road : network_.roads()) {
        const std::vector<Point2>& pts = road.line.points;
        const std::vector<double>& dist = road.line.distance;
        const size_t n = pts.size();
        std::vector<double> natural(n);
        for (size_t i = 0; i < n; ++i) natural[i] = NaturalHeight(pts[i]);
        Profile profile;
        profile.height.resize(n);
        profile.bridge.resize(n);
        for (size_t i = 0; i < n; ++i) {
            double sum = 0;
            int count = 0;
            for (int k = -kSmoothHalfWindow; k <= kSmoothHalfWindow; ++k) {
                const auto j = static_cast<std::ptrdiff_t>(i) + k;
                if (j < 0 || j >= static_cast<std::ptrdiff_t>(n)) continue;
                sum += std::max(natural[j], kMinRoadHeight);
                ++count;
            }
            profile.height[i] = sum / count;
        }
        // A deck spans the wet points and one point onto each bank, so every segment over
        // water has both ends on the deck; the road's own ends stand on a place, never on one.
        for (size_t i = 1; i + 1 < n; ++i) {
            profile.bridge[i] = natural[i - 1] < 0.5 || natural[i] < 0.5 || natural[i + 1] < 0.5;
        }
        // Road ends meet other roads at a place: all of them take the place's own height.
        profile.height.front() = std::max(NaturalHeight(pts.front()), kMinRoadHeight);
        profile.height.back() = std::max(NaturalHeight(pts.back()), kMinRoadHeight);
        std::vector<double>& h = profile.height;
        for (int pass = 0; pass < 4; ++pass) {
            for (size_t i = 1; i + 1 < n; ++i) {
                const double g = kMaxGrade * (dist[i] - dist[i - 1]);
                h[i] = std::clamp(h[i], h[i - 1] - g, h[i - 1] + g);
            }
            for (size_t i = n - 2; i >= 1; --i) {
                const double g = kMaxGrade * (dist[i + 1] - dist[i]);
                h[i] = std::clamp(h[i], h[i + 1] - g, h[i + 1] + g);
            }
            for (size_t i = 1; i + 1 < n; ++i) {
                if (profile.bridge[i]) h[i] = std::max(h[i], kBridgeClearance);
            }
        }
        // Ramps up to the decks: fill, never cut, so the bridges keep their clearance.
        for (size_t i = 1; i < n; ++i) h[i] = std::max(h[i], h[i - 1] - kMaxGrade * (dist[i] - dist[i - 1]));
        for (size_t i = n - 1; i-- > 0;) h[i] = std::max(h[i], h[i + 1] - kMaxGrade * (dist[i + 1] - dist[i]));
        profiles_.push_back(std::move(profile));
    }
}

double Terrain::Interpolate(const std::vector<double>& values, const Polyline& line, double s) const {
    s = std::clamp(s, 0.0, line.length());
    const auto it = std::upper_bound(line.distance.begin(), line.distance.end(), s);
    const size_t i = std::min(line.points.size() - 1,
                              static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - line.distance.begin())));
    const double span = line.distance[i] - line.distance[i - 1];
    const double t = span > 0 ? (s - line.distance[i - 1]) / span : 0;
    return values[i - 1] + (values[i] - values[i - 1]) * t;
}

double Terrain::RoadHeight(int road, double s) const {
    return Interpolate(profiles_[road].height, network_.roads()[road].line, s);
}

bool Terrain::OnBridge(int road, double s) const {
    // A segment is deck only when both its ends are: a segment half on the bank would ramp
    // its deck down below the clearance between them.
    const Polyline& line = network_.roads()[road].line;
    const auto it = std::upper_bound(line.distance.begin(), line.distance.end(), std::clamp(s, 0.0, line.length()));
    const size_t i = std::min(line.points.size() - 1,
                              static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - line.distance.begin())));
    return profiles_[road].bridge[i - 1] && profiles_[road].bridge[i];
}

Terrain::RoadHit Terrain::NearestRoad(Point2 p, double radius) const {
    const SegmentIndex::Hit hit = roads_.Nearest(p, radius);
    if (hit.line < 0) return {};
    const Polyline& line = network_.roads()[hit.line].line;
    const double s = line.distance[hit.segment] + hit.t * (line.distance[hit.segment + 1] - line.distance[hit.segment]);
    return {hit.line, s, hit.distance};
}

double Terrain::Height(Point2 p) const {
    const double natural = NaturalHeight(p);
    const RoadHit hit = NearestRoad(p, kRoadHalfWidth + kCutBlend);
    if (hit.road < 0) return natural;
    const double road = RoadHeight(hit.road, hit.at);
    // Under a bridge the water stays; only banks that rise into the deck are cut.
    if (OnBridge(hit.road, hit.at) && natural < road - 1.0) return natural;
    const double w = SmoothStep(kRoadHalfWidth + kCutBlend, kRoadHalfWidth + 1.0, hit.distance);
    return natural + (road - 0.15 - natural) * w;
}

}  // namespace lintas::worldmap
