// HouseAdOverlay: one house ad on screen, on a canvas of its own above the game's. A poster
// stays until its close button; a video turns its frames and counts down its seconds, then
// reports completion and closes, or reports a skip when its skip button is pressed first. A
// tap on the picture reports a click. Outcomes go to the show listener once. Depends on ui and
// ad_provider.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_provider.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace lintas {

class RawImage;
class Text;

// The layer the overlay cameras draw, above the game's own UI.
inline constexpr int kAdUiLayer = 5;

class HouseAdOverlay : public Component {
public:
    // Builds the overlay on a new root object of the active scene.
    static HouseAdOverlay* Create(const std::string& adUnitId, bool video,
                                  std::vector<std::shared_ptr<Texture>> pictures, float seconds,
                                  bool testMode, IAdsShowListener* listener);

    void Update() override;

    // The buttons: close a poster, skip a video.
    void Close();
    void Skip();
    void Click();
    void ForgetListener() { listener_ = nullptr; }
    [[nodiscard]] bool listenerIs(const IAdsShowListener* listener) const { return listener_ == listener; }
    [[nodiscard]] float secondsLeft() const { return seconds_ - elapsed_; }
    [[nodiscard]] bool video() const { return video_; }

private:
    void Finish(AdCompletion state);
    void ShowFrame(std::size_t frame);

    std::string adUnitId_;
    bool video_ = false;
    std::vector<std::shared_ptr<Texture>> pictures_;
    float seconds_ = 0.f;
    float elapsed_ = 0.f;
    std::size_t frame_ = 0;
    bool finished_ = false;
    IAdsShowListener* listener_ = nullptr;
    Ref<RawImage> picture_;
    Ref<Text> countdown_;
};

}  // namespace lintas
