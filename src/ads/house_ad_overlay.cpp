// The house ad on screen (see house_ad_overlay.h).
#include "ads/house_ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/world.h"
#include "platform/render/overlay_textures.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

// Sorting order of the ad's canvas, which puts it over canvases with a lower order.
constexpr int kAboveTheGame = 100;

// Creates the child in its parent's scene and on the ad layer. Anchors {0,0} to {1,1} with zero
// size stretch it over the whole parent; equal anchors make the size absolute, as with the 960 by
// 540 picture.
GameObject* UiObject(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent.gameObject().scene());
    object->SetLayer(kAdUiLayer);
    object->transform().SetParent(&parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// The label is no raycast target, so a tap on the words reaches the button beneath them.
Text* Label(GameObject& owner, const std::string& text, int size) {
    auto* label = owner.AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(Color::white());
    label->raycastTarget = false;
    return label;
}

Button* ButtonOn(GameObject& object, const std::string& text, std::function<void()> pressed) {
    object.AddComponent<Image>()->SetColor({0.3f, 0.32f, 0.36f, 0.95f});
    auto* button = object.AddComponent<Button>();
    button->onClick.AddListener(std::move(pressed));
    GameObject* label = UiObject("Label", object.transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f},
                                 {0.f, 0.f});
    Label(*label, text, 24);
    return button;
}

}  // namespace

// Builds the whole overlay under one root object, so destroying that root removes every part. The
// fields are set before ShowFrame(0), which reads the pictures and the picture component. The
// listener hears OnShowStart before the caller receives the returned pointer.
HouseAdOverlay* HouseAdOverlay::Create(const std::string& adUnitId, bool video,
                                       std::vector<std::shared_ptr<Texture>> pictures,
                                       float seconds, bool testMode,
                                       IAdsShowListener* listener) {
    GameObject* root = GameObject::Create("IklanRumah");
    root->SetLayer(kAdUiLayer);
    root->AddComponent<Canvas>()->sortingOrder = kAboveTheGame;
    auto* self = root->AddComponent<HouseAdOverlay>();
    self->adUnitId_ = adUnitId;
    self->video_ = video;
    self->pictures_ = std::move(pictures);
    self->seconds_ = seconds;
    self->listener_ = listener;

    Transform& parent = root->transform();
    GameObject* shade = UiObject("Latar", parent, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    shade->AddComponent<Image>()->SetColor({0.f, 0.f, 0.f, 0.92f});  // takes every tap
    GameObject* picture =
        UiObject("Gambar", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 20.f}, {960.f, 540.f});
    self->picture_ = picture->AddComponent<RawImage>();
    // The raw pointer is held by a button under the overlay's own root, so both go away together.
    picture->AddComponent<Button>()->onClick.AddListener([self] { self->Click(); });
    self->ShowFrame(0);

    GameObject* corner =
        UiObject("Tombol", parent, {1.f, 1.f}, {1.f, 1.f}, {-110.f, -45.f}, {190.f, 56.f});
    // A video gets a skip button and a countdown; a still picture gets a close button, which
    // counts as completed.
    if (video) {
        ButtonOn(*corner, "Lewati", [self] { self->Skip(); });
        GameObject* countdown =
            UiObject("Hitung", parent, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 40.f}, {700.f, 50.f});
        self->countdown_ = Label(*countdown, "", 30);
    } else {
        ButtonOn(*corner, "Tutup", [self] { self->Close(); });
    }
    if (testMode) {
        GameObject* mark =
            UiObject("ModeUji", parent, {0.f, 1.f}, {0.f, 1.f}, {110.f, -40.f}, {200.f, 40.f});
        Label(*mark, "IKLAN UJI", 22)->SetColor({1.f, 0.92f, 0.02f, 1.f});
    }
    if (listener) listener->OnShowStart(adUnitId);
    return self;
}

// The frame number is recorded even when its picture is missing, so Update does not retry it every
// frame; the previous picture stays up.
void HouseAdOverlay::ShowFrame(std::size_t frame) {
    frame_ = frame;
    if (!picture_ || frame >= pictures_.size() || !pictures_[frame]) return;
    const Texture& t = *pictures_[frame];
    picture_->SetTexture(UiTexture{OverlayTextureId(t), t.width(), t.height(), false, t.name()});
}

void HouseAdOverlay::Update() {
    if (!video_ || finished_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (!pictures_.empty()) {
        const float perFrame = seconds_ / static_cast<float>(pictures_.size());
        const auto frame = static_cast<std::size_t>(elapsed_ / std::max(perFrame, 1e-3f));
        if (frame != frame_ && frame < pictures_.size()) ShowFrame(frame);
    }
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
    if (countdown_)
        countdown_->SetText(fmt::format("Hadiah dalam {} detik",
                                        static_cast<int>(std::ceil(std::max(0.f, secondsLeft())))));
    if (elapsed_ >= seconds_) Finish(AdCompletion::kCompleted);
}

void HouseAdOverlay::Close() {
    Finish(video_ ? AdCompletion::kSkipped : AdCompletion::kCompleted);
}

void HouseAdOverlay::Skip() {
    Finish(AdCompletion::kSkipped);
}

void HouseAdOverlay::Click() {
    if (listener_ && !finished_) listener_->OnShowClick(adUnitId_);
}

// Every ending comes through here, and the flag lets only the first one count, so OnShowComplete
// is sent at most once. The listener is copied and cleared before the call, and told last, when
// this overlay is already marked finished and set for destruction.
void HouseAdOverlay::Finish(AdCompletion state) {
    if (finished_) return;
    finished_ = true;
    IAdsShowListener* listener = listener_;
    listener_ = nullptr;
    Object::Destroy(&gameObject());
    if (listener) listener->OnShowComplete(adUnitId_, state);
}

}  // namespace lintas
