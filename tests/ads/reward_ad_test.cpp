// The ad components over the house-ad provider: a watched rewarded video writes the status
// line and grants one reward per video, a skipped one or another unit's completion grants
// nothing, the button does nothing before a load or after a failed one, and a video loaded
// again keeps one click listener; the interstitial shows once, and not before it loads.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/house_ads.h"
#include "ads/reward_hook.h"
#include "ads/script_ad_manager.h"
#include "ads/script_reward_ad.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

class Receiver : public Component, public RewardHook {
public:
    void onRewardedVideoEvent(std::string eventName, std::string msg) override {
        calls.push_back(eventName + " " + msg);
    }
    std::vector<std::string> calls;
};

nlohmann::json Inventory() {
    return {{"placements",
             {{"Rewarded_Android", {{"kind", "rewarded"}, {"frames", {"a.png", "b.png"}}, {"seconds", 1.0}}},
              {"Interstitial_Android", {{"kind", "interstitial"}, {"picture", "p.png"}}}}}};
}

class RewardAd : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Ads::Use(std::make_unique<HouseAdProvider>(Inventory()));
        provider_ = static_cast<HouseAdProvider*>(&Ads::provider());
    }
    void TearDown() override { Ads::Use(std::move(previous_)); }

    // A shop: the ad manager with its status line, the video button and the reward's receiver.
    Script_RewardAd& MakeShop(const std::string& unit = "") {
        GameObject* shop = GameObject::Create("Shop");
        manager_ = shop->AddComponent<Script_AdManager>();
        manager_->adStatusText = GameObject::Create("Status")->AddComponent<Text>();
        button_ = GameObject::Create("Tonton")->AddComponent<Button>();
        receiver_ = GameObject::Create("Menu")->AddComponent<Receiver>();
        auto* ad = shop->AddComponent<Script_RewardAd>();
        if (!unit.empty()) ad->_adUnitId = unit;  // the scene's choice, after creation chose one
        ad->_showAdButton = button_;
        ad->rewardTarget = &receiver_->gameObject();
        return *ad;
    }
    void Watch(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) world_.Step();
    }

    World world_;
    std::unique_ptr<AdProvider> previous_;
    HouseAdProvider* provider_ = nullptr;
    Script_AdManager* manager_ = nullptr;
    Button* button_ = nullptr;
    Receiver* receiver_ = nullptr;
};

TEST_F(RewardAd, AWatchedVideoGrantsOneRewardAndLoadsTheNextAndASkippedOneNothing) {
    Script_RewardAd& ad = MakeShop();
    world_.Step();  // loads
    ASSERT_TRUE(provider_->IsLoaded("Rewarded_Android"));
    button_->onClick.Invoke();
    ASSERT_NE(provider_->showing(), nullptr);
    EXPECT_TRUE(provider_->showing()->video());
    Watch(1.2f);
    EXPECT_EQ(provider_->showing(), nullptr);
    EXPECT_EQ(receiver_->calls,
              std::vector<std::string>{"rewardedVideoCompleted Rewarded_Android"});
    EXPECT_EQ(manager_->adStatusText->text(), "You get a reward!");
    EXPECT_TRUE(provider_->IsLoaded("Rewarded_Android"));  // loaded again, one listener kept

    button_->onClick.Invoke();
    provider_->showing()->Skip();
    Watch(1.2f);
    EXPECT_EQ(receiver_->calls.size(), 1u);
    EXPECT_FALSE(provider_->IsLoaded("Rewarded_Android"));  // a skip does not reload
    button_->onClick.Invoke();                               // nothing loaded: nothing shows
    EXPECT_EQ(provider_->showing(), nullptr);

    // Another unit's completion is not this video's.
    ad.OnShowComplete("Interstitial_Android", AdCompletion::kCompleted);
    EXPECT_EQ(receiver_->calls.size(), 1u);
}

TEST_F(RewardAd, LoadingTwiceKeepsOneListenerSoAClickShowsOneVideo) {
    Script_RewardAd& ad = MakeShop();
    world_.Step();
    ad.LoadAd();
    ad.LoadAd();
    button_->onClick.Invoke();
    Watch(1.2f);
    EXPECT_EQ(receiver_->calls.size(), 1u);
}

TEST_F(RewardAd, AFailedLoadIsLoggedAndItsButtonDoesNothing) {
    LogCapture log;
    MakeShop("Tidak_Ada");
    world_.Step();
    button_->onClick.Invoke();
    EXPECT_EQ(provider_->showing(), nullptr);
    bool logged = false;
    for (const LogLine& line : log.lines())
        logged |= line.text == "Error loading Ad Unit Tidak_Ada: NO_FILL - no ad for this unit";
    EXPECT_TRUE(logged);
    EXPECT_TRUE(receiver_->calls.empty());
}

TEST_F(RewardAd, TheInterstitialShowsOnceAndOnlyWhenLoaded) {
    provider_->Initialize("", false, nullptr);
    GameObject* owner = GameObject::Create("Iklan");
    auto* ads = owner->AddComponent<AdManager>();
    ads->interstitialAdUnitId = "Interstitial_Android";
    LogCapture log;
    ads->Show_InterstitialAd();  // before its first frame: not loaded yet
    world_.Step();
    ads->Show_InterstitialAd();
    ASSERT_NE(provider_->showing(), nullptr);
    EXPECT_FALSE(provider_->showing()->video());
    provider_->showing()->Close();
    world_.Step();
    ads->Show_InterstitialAd();
    EXPECT_EQ(provider_->showing(), nullptr);
    int notShown = 0;
    for (const LogLine& line : log.lines()) notShown += line.text == "Ad is not show!";
    EXPECT_EQ(notShown, 2);
}

}  // namespace
}  // namespace lintas
