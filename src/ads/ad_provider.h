// AdProvider: the one interface every ad component talks to, shaped like the ad services a
// phone build would use: initialise with a game identifier, load and show an ad unit by its
// identifier with listeners for each outcome, and a banner that can be shown and hidden. This
// desktop build has no ad network: Ads::provider() is the house-ad provider (house_ads.h),
// which shows the game's own generated ads. Tests may install another. Depends on nothing but
// the standard library.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lintas {

enum class AdError { kNotInitialized, kNoFill, kNotReady, kInternal };
enum class AdCompletion { kCompleted, kSkipped, kUnknown };
enum class BannerPosition { kTopRight, kBottomCenter };

// "NOT_INITIALIZED", "NO_FILL", "NOT_READY", "INTERNAL_ERROR" for log lines.
const char* ToString(AdError error);

class IAdsInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdError error, const std::string& message) = 0;

protected:
    ~IAdsInitializationListener() = default;
};

class IAdsLoadListener {
public:
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                                  const std::string& message) = 0;

protected:
    ~IAdsLoadListener() = default;
};

class IAdsShowListener {
public:
    virtual void OnShowFailure(const std::string& adUnitId, AdError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId, AdCompletion state) = 0;

protected:
    ~IAdsShowListener() = default;
};

struct BannerLoadOptions {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
};

// Listeners must outlive the ad they were given for, or be withdrawn with Forget first; the
// ad components withdraw themselves when destroyed.
class AdProvider {
public:
    virtual ~AdProvider() = default;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            IAdsInitializationListener* listener) = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    virtual void Load(const std::string& adUnitId, IAdsLoadListener* listener) = 0;
    [[nodiscard]] virtual bool IsLoaded(const std::string& adUnitId) const = 0;
    virtual void Show(const std::string& adUnitId, IAdsShowListener* listener) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    // Hides without destroying: a later ShowBanner brings it back.
    virtual void HideBanner() = 0;

    // Drops every pending callback to `listener`.
    virtual void Forget(const IAdsShowListener* listener) = 0;
};

class Ads {
public:
    Ads() = delete;
    // The provider of this run, made on first use.
    [[nodiscard]] static AdProvider& provider();
    // Replaces it (null puts a fresh house-ad provider back); returns the old one.
    static std::unique_ptr<AdProvider> Use(std::unique_ptr<AdProvider> provider);
};

}  // namespace lintas
