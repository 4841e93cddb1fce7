// HouseAdProvider: the ad provider of this build. Its inventory (ads/house_ads.json, made by
// the menu generator from the game's own look) maps ad unit identifiers to a banner picture,
// an interstitial poster or a short rewarded video (frames with a countdown). Loading an
// identifier the inventory lacks fails with "no fill"; showing draws the ad over the current
// scene on a canvas of its own until it is closed (interstitial), skipped or played out
// (rewarded video). In test mode each ad carries a test mark. Depends on ui, render's
// textures, the asset catalog and nlohmann-json.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_provider.h"
#include "ads/house_ad_overlay.h"
#include "platform/core/object.h"

namespace lintas {

class HouseAdProvider final : public AdProvider {
public:
    struct Placement {
        std::string kind;  // banner, interstitial, rewarded
        std::vector<std::string> pictures;
        float seconds = 0.f;
    };

    // From the inventory's JSON form; a malformed one leaves the provider unable to start.
    explicit HouseAdProvider(const nlohmann::json& inventory);
    static std::unique_ptr<HouseAdProvider> FromFile(const std::string& path);

    void Initialize(const std::string& gameId, bool testMode,
                    IAdsInitializationListener* listener) override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId, IAdsLoadListener* listener) override;
    [[nodiscard]] bool IsLoaded(const std::string& adUnitId) const override;
    void Show(const std::string& adUnitId, IAdsShowListener* listener) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner() override;
    void Forget(const IAdsShowListener* listener) override;

    // The ad on screen now, if any (for tests and the console).
    [[nodiscard]] HouseAdOverlay* showing() const { return overlay_.get(); }

private:
    const Placement* Find(const std::string& adUnitId, const std::string& kind) const;

    std::map<std::string, Placement> placements_;
    std::string inventoryError_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::set<std::string> loaded_;
    BannerPosition bannerPosition_ = BannerPosition::kBottomCenter;
    std::set<std::string> bannersLoaded_;
    Ref<GameObject> banner_;
    std::string bannerId_;
    Ref<HouseAdOverlay> overlay_;
};

}  // namespace lintas
