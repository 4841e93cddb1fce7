// The provider of this run.
#include "ads/ad_provider.h"

#include "ads/house_ads.h"

namespace lintas {
namespace {

// A function-local static is built on first call, so it does not depend on static initialisation
// order.
std::unique_ptr<AdProvider>& Current() {
    static std::unique_ptr<AdProvider> provider;
    return provider;
}

}  // namespace

AdProvider& Ads::provider() {
    if (!Current()) Current() = HouseAdProvider::FromFile(LINTAS_HOUSE_ADS);
    return *Current();
}

// Passing null empties the slot, and the next provider() call builds the house-ad provider again.
std::unique_ptr<AdProvider> Ads::Use(std::unique_ptr<AdProvider> provider) {
    std::unique_ptr<AdProvider> old = std::move(Current());
    Current() = std::move(provider);
    return old;
}

}  // namespace lintas
