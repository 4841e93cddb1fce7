// The house-ad provider (see house_ads.h).
#include "ads/house_ads.h"

#include <fstream>

#include <fmt/format.h>

#include "ads/house_ad_overlay.h"
#include "platform/core/log.h"
#include "platform/render/overlay_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace lintas {
namespace {

constexpr int kBannerOrder = 90;
const Vector2 kBannerSize{364.f, 45.f};

// The textures keep the order of the names, which is the order a video's frames are handed to the
// overlay.
std::vector<std::shared_ptr<Texture>> Pictures(const HouseAdProvider::Placement& placement) {
    std::vector<std::shared_ptr<Texture>> out;
    for (const std::string& name : placement.pictures) out.push_back(Assets::Get<Texture>(name));
    return out;
}

// The root carries the canvas and its child the picture; the root is returned, so hiding or
// destroying that one object covers both.
GameObject* MakeBanner(const std::shared_ptr<Texture>& picture, BannerPosition position) {
    GameObject* root = GameObject::Create("IklanBanner");
    root->SetLayer(kAdUiLayer);
    root->AddComponent<Canvas>()->sortingOrder = kBannerOrder;
    GameObject* image = GameObject::Create("Gambar", root->scene());
    image->SetLayer(kAdUiLayer);
    image->transform().SetParent(&root->transform(), false);
    auto* rect = image->AddComponent<RectTransform>();
    const bool top = position == BannerPosition::kTopRight;
    // Anchor and pivot are the same point, so the picture sits against that edge and grows
    // inwards: at the bottom centre, (0.5, 0), a size of 364 by 45 reaches 182 to each side and 45
    // up. Any position but kTopRight lands there.
    const Vector2 anchor = top ? Vector2{1.f, 1.f} : Vector2{0.5f, 0.f};
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(kBannerSize);
    auto* raw = image->AddComponent<RawImage>();
    raw->raycastTarget = false;  // a banner never takes the game's taps
    if (picture)
        raw->SetTexture(UiTexture{OverlayTextureId(*picture), picture->width(), picture->height(),
                                  false, picture->name()});
    return root;
}

}  // namespace

// With no default case a compiler can warn when AdError gains a value; the last return covers a
// value outside the enumerators.
const char* ToString(AdError error) {
    switch (error) {
        case AdError::kNotInitialized:
            return "NOT_INITIALIZED";
        case AdError::kNoFill:
            return "NO_FILL";
        case AdError::kNotReady:
            return "NOT_READY";
        case AdError::kInternal:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

HouseAdProvider::HouseAdProvider(const nlohmann::json& inventory) {
    const auto placements = inventory.is_object() ? inventory.find("placements") : inventory.end();
    if (!inventory.is_object() || placements == inventory.end() || !placements->is_object()) {
        inventoryError_ = "the house-ad inventory has no placements";
        return;
    }
    for (const auto& [id, entry] : placements->items()) {
        Placement p;
        p.kind = entry.value("kind", "");
        if (entry.contains("picture") && entry["picture"].is_string())
            p.pictures.push_back(entry["picture"].get<std::string>());
        // An entry with both keys holds its picture first, then the frames in their order; names
        // that are not strings are passed over.
        if (entry.contains("frames") && entry["frames"].is_array())
            for (const auto& frame : entry["frames"])
                if (frame.is_string()) p.pictures.push_back(frame.get<std::string>());
        p.seconds = entry.value("seconds", 0.f);
        // Each placement kept has at least one picture name, which ShowBanner relies on when it
        // takes the front one. A rewarded entry with three frames but no seconds reads as 0 and is
        // dropped, while an interstitial without seconds stays.
        if (p.pictures.empty() || (p.kind == "rewarded" && p.seconds <= 0.f)) {
            Log::Warning(fmt::format("House ad \"{}\" has nothing to show; left out", id));
            continue;
        }
        placements_[id] = std::move(p);
    }
}

std::unique_ptr<HouseAdProvider> HouseAdProvider::FromFile(const std::string& path) {
    std::ifstream in(path);
    // Parsing without exceptions turns broken JSON into a discarded value, which is not an object,
    // so the constructor records an error just as it does for the null value of a file that did
    // not open.
    nlohmann::json inventory =
        in ? nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false) : nlohmann::json();
    auto provider = std::make_unique<HouseAdProvider>(inventory);
    // Replaces the constructor's message, which would report an unopened file as an inventory
    // without placements.
    if (!in) provider->inventoryError_ = "no house-ad inventory at " + path;
    return provider;
}

void HouseAdProvider::Initialize(const std::string& gameId, bool testMode,
                                 IAdsInitializationListener* listener) {
    (void)gameId;  // house ads need no account
    testMode_ = testMode;
    // Returns before initialized_ is set, so Load and LoadBanner go on refusing.
    if (!inventoryError_.empty()) {
        if (listener) listener->OnInitializationFailed(AdError::kInternal, inventoryError_);
        return;
    }
    initialized_ = true;
    if (listener) listener->OnInitializationComplete();
}

// An empty kind matches any placement. The pointer leads into placements_, which only the
// constructor fills, so it holds for the provider's lifetime.
const HouseAdProvider::Placement* HouseAdProvider::Find(const std::string& adUnitId,
                                                        const std::string& kind) const {
    auto it = placements_.find(adUnitId);
    if (it == placements_.end()) return nullptr;
    if (!kind.empty() && it->second.kind != kind) return nullptr;
    return &it->second;
}

void HouseAdProvider::Load(const std::string& adUnitId, IAdsLoadListener* listener) {
    if (!initialized_) {
        if (listener)
            listener->OnAdFailedToLoad(adUnitId, AdError::kNotInitialized, "ads not initialised");
        return;
    }
    const Placement* placement = Find(adUnitId, "");
    if (!placement || placement->kind == "banner") {
        if (listener) listener->OnAdFailedToLoad(adUnitId, AdError::kNoFill, "no ad for this unit");
        return;
    }
    loaded_.insert(adUnitId);
    if (listener) listener->OnAdLoaded(adUnitId);
}

bool HouseAdProvider::IsLoaded(const std::string& adUnitId) const {
    return loaded_.count(adUnitId) > 0;
}

// An ad is shown once per load, as the networks do.
void HouseAdProvider::Show(const std::string& adUnitId, IAdsShowListener* listener) {
    const Placement* placement = Find(adUnitId, "");
    // Only Load adds to loaded_, so this also turns away a provider that was not initialised.
    if (!placement || !IsLoaded(adUnitId)) {
        if (listener) listener->OnShowFailure(adUnitId, AdError::kNotReady, "ad not loaded");
        return;
    }
    if (overlay_) {
        if (listener) listener->OnShowFailure(adUnitId, AdError::kNotReady, "another ad is up");
        return;
    }
    // Spent only after both refusals, so a Show turned down because another ad is up leaves the
    // load in place for a later try.
    loaded_.erase(adUnitId);
    overlay_ = HouseAdOverlay::Create(adUnitId, placement->kind == "rewarded", Pictures(*placement),
                                      placement->seconds, testMode_, listener);
}

void HouseAdProvider::LoadBanner(const std::string& adUnitId, BannerLoadOptions options) {
    if (!initialized_ || !Find(adUnitId, "banner")) {
        if (options.error) options.error(initialized_ ? "no banner for this unit" : "ads not initialised");
        return;
    }
    bannersLoaded_.insert(adUnitId);
    if (options.loaded) options.loaded();
}

void HouseAdProvider::ShowBanner(const std::string& adUnitId) {
    if (!bannersLoaded_.count(adUnitId)) return;
    // The same unit again just turns its banner back on where it was built; a changed position
    // takes effect when a banner is next built.
    if (GameObject* shown = banner_.get(); shown && bannerId_ == adUnitId) {
        shown->SetActive(true);
        return;
    }
    if (GameObject* old = banner_.get()) Object::Destroy(old);
    // Not null: an identifier enters bannersLoaded_ only after Find gave a banner for it, and
    // placements_ does not change afterwards.
    const Placement* placement = Find(adUnitId, "banner");
    banner_ = MakeBanner(Assets::Get<Texture>(placement->pictures.front()), bannerPosition_);
    bannerId_ = adUnitId;
}

void HouseAdProvider::HideBanner() {
    // Turned off, not destroyed, so ShowBanner can bring it back.
    if (GameObject* shown = banner_.get()) shown->SetActive(false);
}

// The ad stays up and only loses its listener; the comparison keeps one component's end from
// silencing an ad that another one showed.
void HouseAdProvider::Forget(const IAdsShowListener* listener) {
    // The overlay is the only holder of a listener past the call it came with.
    if (HouseAdOverlay* overlay = overlay_.get())
        if (overlay->listenerIs(listener)) overlay->ForgetListener();
}

}  // namespace lintas
