// RouteGuide: the GPS of the trip. Before the first frame it picks the planned route of the
// stored origin and destination among the map's RoutePlans and draws it as a bright band on
// the map layer (route map, minimap and the in-cab screen all show it); every frame it finds
// where the vehicle is along it and writes the distance left and the next junction's turn
// into its texts. Depends on core, render, prefs and the UI text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas {

class Material;
class Text;
class RoutePlan;

// Where a vehicle stands on a route and what comes next.
struct RouteProgress {
    float along = 0.f;      // metres driven along the line
    float left = 0.f;       // metres to the destination
    int nextJunction = -1;  // index into the plan's junctions; -1 when none is ahead
    float toJunction = 0.f;
};

class RouteGuide final : public Component {
public:
    // Nearer than this past a junction, the turn still shows (the vehicle is in it).
    static constexpr float kJunctionPassed = 15.f;
    static constexpr float kBandWidth = 70.f;  // metres across, on the map

    Ref<GameObject> plans;  // the holder of one RoutePlan per ordered city pair
    std::shared_ptr<Material> material;
    std::vector<Ref<Text>> Jarak;  // "Sisa 12,4 km"
    std::vector<Ref<Text>> Arah;   // "Belok kiri 300 m - Cikampek"

    void Start() override;
    void Update() override;

    const RoutePlan* plan() const { return plan_.get(); }
    const RouteProgress& progress() const { return progress_; }

    // Where a point lies on a plan.
    static RouteProgress Locate(const RoutePlan& plan, Vector3 point);
    // The texts for that progress.
    static std::string DistanceText(const RouteProgress& progress);
    static std::string DirectionText(const RoutePlan& plan, const RouteProgress& progress);

private:
    void DrawBand();
    void ShowNoRoute();

    Ref<RoutePlan> plan_;
    Ref<GameObject> player_;
    RouteProgress progress_;
};

}  // namespace lintas
