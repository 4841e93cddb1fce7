// House ad pictures and inventory.
#include "house_ads.h"

#include <algorithm>
#include <cmath>

namespace lintas::menugen {
namespace {

using nlohmann::json;
using content::Image;

constexpr int kVideoFrames = 8;
constexpr double kVideoSeconds = 5.0;

using Rgb = std::array<double, 3>;

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Sky over a road, the scene every picture stands in.
void Backdrop(Image& img) {
    const int horizon = img.height * 62 / 100;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (y < horizon) {
                img.Set(x, y, Mix({0.35, 0.62, 0.92}, {0.85, 0.92, 0.98}, double(y) / horizon));
            } else {
                const bool stripe = y > horizon + (img.height - horizon) / 2 - 2 &&
                                    y < horizon + (img.height - horizon) / 2 + 2 &&
                                    (x / 24) % 2 == 0;
                img.Set(x, y, stripe ? Rgb{0.95, 0.9, 0.3} : Rgb{0.22, 0.23, 0.25});
            }
        }
}

void Box(Image& img, int x0, int y0, int x1, int y1, Rgb color) {
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) img.Set(x, y, color);
}

void Disc(Image& img, int cx, int cy, int r, Rgb color) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height &&
                (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                img.Set(x, y, color);
}

// A bus seen from the side: body, window band, livery stripe, door and wheels. `left` is
// its back, `bottom` the road line, `length` in pixels.
void Bus(Image& img, int left, int bottom, int length) {
    const int height = length * 28 / 100;
    const int top = bottom - height;
    Box(img, left, top, left + length, bottom - height / 8, {0.85, 0.12, 0.12});
    Box(img, left + length / 20, top + height / 8, left + length * 93 / 100, top + height / 2,
        {0.2, 0.28, 0.36});
    Box(img, left, top + height * 6 / 10, left + length, top + height * 7 / 10, {0.98, 0.98, 0.98});
    Box(img, left + length * 82 / 100, top + height / 8, left + length * 90 / 100,
        bottom - height / 8, {0.3, 0.3, 0.32});
    for (int wheel : {left + length / 5, left + length * 78 / 100}) {
        Disc(img, wheel, bottom - height / 8, height / 5, {0.08, 0.08, 0.08});
        Disc(img, wheel, bottom - height / 8, height / 12, {0.7, 0.7, 0.72});
    }
}

// Draws `text` with its alpha, centred on (cx, cy).
void Write(Image& img, const std::optional<content::LabelFont>& font, const std::string& text,
           int pixelHeight, int cx, int cy) {
    if (!font) return;
    const Image label = font->Render(text, pixelHeight);
    const int x0 = cx - label.width / 2, y0 = cy - label.height / 2;
    for (int y = 0; y < label.height; ++y)
        for (int x = 0; x < label.width; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= img.width || ty >= img.height) continue;
            const auto src = label.At(x, y);
            const auto dst = img.At(tx, ty);
            const double a = src[3] / 255.0;
            Rgb out;
            for (int c = 0; c < 3; ++c) out[c] = (dst[c] * (1 - a) + src[c] * a) / 255.0;
            img.Set(tx, ty, out);
        }
}

Image Banner(const std::optional<content::LabelFont>& font) {
    Image img(728, 90);
    Backdrop(img);
    Bus(img, 24, 84, 170);
    Write(img, font, "LINTAS  -  Bus Tingkat kini di garasi!", 30, 460, 45);
    return img;
}

Image Interstitial(const std::optional<content::LabelFont>& font) {
    Image img(1280, 720);
    Backdrop(img);
    Bus(img, 250, 600, 780);
    Write(img, font, "LINTAS", 110, 640, 110);
    Write(img, font, "Delapan kota, satu jalan panjang.", 44, 640, 210);
    return img;
}

Image VideoFrame(int frame, const std::optional<content::LabelFont>& font) {
    Image img(640, 360);
    Backdrop(img);
    const int length = 330;
    const int left = -length + (640 + length) * frame / (kVideoFrames - 1);
    Bus(img, left, 300, length);
    Write(img, font, "Jakarta - Bandung - Semarang - Surabaya", 24, 320, 40);
    return img;
}

std::string KindOfKey(const std::string& key) {
    for (const char* kind : {"banner", "interstitial", "rewarded"}) {
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(kind) != std::string::npos) return kind;
    }
    // The first SDK's two identifiers.
    if (key == "mobileBanner") return "banner";
    if (key == "mobileInterstitial") return "interstitial";
    return "";
}

}  // namespace

HouseAds BuildHouseAds(const json& settingsAds, const std::optional<content::LabelFont>& font) {
    HouseAds out;
    out.pictures.emplace_back("ads/banner.png", Banner(font));
    out.pictures.emplace_back("ads/interstitial.png", Interstitial(font));
    json frames = json::array();
    for (int f = 0; f < kVideoFrames; ++f) {
        const std::string file = "ads/video" + std::to_string(f) + ".png";
        out.pictures.emplace_back(file, VideoFrame(f, font));
        frames.push_back(file);
    }
    const json kinds = {
        {"banner", {{"kind", "banner"}, {"picture", "ads/banner.png"}}},
        {"interstitial", {{"kind", "interstitial"}, {"picture", "ads/interstitial.png"}}},
        {"rewarded", {{"kind", "rewarded"}, {"frames", frames}, {"seconds", kVideoSeconds}}}};
    json placements = json::object();
    if (settingsAds.is_object())
        for (const auto& [key, value] : settingsAds.items()) {
            const std::string kind = KindOfKey(key);
            if (kind.empty() || !value.is_string() || value.get<std::string>().empty()) continue;
            placements[value.get<std::string>()] = kinds[kind];
        }
    out.inventory = {{"placements", placements}};
    return out;
}

}  // namespace lintas::menugen
