// RewardHook: what a component offers that grants something for a watched rewarded video
// (money in the menu, a free teleport on the road). The rewarded-video component calls it
// once per completed video on the object the scene names; it is never called for a video that
// was skipped. Header only, so the menu and the trip can offer it without linking the ads.
#pragma once

#include <string>

namespace lintas {

class RewardHook {
public:
    virtual void onRewardedVideoEvent(std::string eventName, std::string msg) = 0;

protected:
    ~RewardHook() = default;
};

}  // namespace lintas
