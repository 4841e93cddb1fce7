// Liveries from the web; see web_view.h.
#include "media/web_view.h"

#include <fmt/format.h>

#include "menu/livery_picture.h"
#include "platform/core/log.h"
#include "platform/device/clipboard.h"
#include "platform/device/game_settings.h"
#include "media/popup_web_view.h"

namespace lintas {
namespace {

// Turns an address into a livery on a vehicle: CurrentViewUrl starts Loading, which has Fetch
// download and decode on the worker and then sets the texture back in the coroutine. Fetch touches
// no component and reports through Fetched, with either a picture or an error text. The download
// limits are one static shared by all WebView objects. BrowseWeb is separate and only opens the
// search page.
DownloadLimits& Limits() {
    static DownloadLimits limits;
    return limits;
}

// Success is told by picture being set; error is the text for the panel and the log.
struct Fetched {
    std::optional<Bitmap> picture;
    std::string error;
};

// Downloaded and decoded on the worker: the body must be a PNG or a JPEG within the livery
// picture limits, nothing else.
Fetched Fetch(const std::string& address, const DownloadLimits& limits) {
    DownloadResult download = Download(address, limits);
    if (!download.ok()) return {std::nullopt, download.error};
    std::optional<Bitmap> picture = DecodeImage(download.body, address, kLiveryDecode);
    if (!picture) return {std::nullopt, "not a PNG or JPEG picture"};
    return {std::move(picture), ""};
}

// As a query wants it: letters, digits and - . _ ~ stay, every other byte becomes %XX.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: above 127 a signed char would be negative, and c >> 4 would index
    // before kHex. A space, 0x20, becomes %20 and 0xC3 becomes %C3.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace

void WebView::SetDownloadLimits(DownloadLimits limits) {
    Limits() = std::move(limits);
}

std::string WebView::SearchPage() {
    const GameSettings& settings = GameSettings::Current();
    if (settings.liverySearchEndpoint.empty()) return {};
    // Only the phrase is escaped; the endpoint goes in as the settings give it, and the slash
    // after it is added here.
    return fmt::format("{}/images/search?text={}&itype=png", settings.liverySearchEndpoint,
                       Escaped(settings.liverySearchPhrase));
}

void WebView::BrowseWeb() {
    const std::string page = SearchPage();
    if (page.empty()) {
        Log::Warning("No livery search page in the settings");
        return;
    }
    url = page;
    PopupWebView::FullWebView(url);
}

void WebView::CurrentViewUrl(std::string viewurl) {
    currenturl = std::move(viewurl);
    if (Text* t = inputcurrent.get()) t->SetText(currenturl);
    StartCoroutine(Loading(currenturl));
}

Routine WebView::Loading(std::string address) {
    Log::Info("Loading ....");
    Say("Mengunduh...");
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    // The lambda holds copies of the address and the limits, so a later SetDownloadLimits does not
    // affect a download under way.
    Result<Fetched> fetching =
        worker_->Run([address, limits = Limits()] { return Fetch(address, limits); });
    WaitUntil fetchingReady = UntilReady(fetching);
    co_await fetchingReady;
    Fetched fetched = fetching.Take();
    if (!fetched.picture) {
        Log::Warning(fmt::format("Livery from {} refused: {}", address, fetched.error));
        Say("Gagal: " + fetched.error);
        co_return;
    }
    // Looked up after the wait, so the livery goes on the vehicle shown when the download ends,
    // and no material pointer is held across the wait.
    Material* body = BodyMaterial();
    if (!body) {
        Log::Warning("No vehicle body to put the downloaded livery on");
        co_return;
    }
    body->SetMainTexture(LiveryTextureOf(std::move(*fetched.picture), address));
    Say("Livery terpasang");
}

Material* WebView::BodyMaterial() const {
    // A negative ID, an ID beyond the list or an empty entry falls back to vehicleMaterial, which
    // may itself be null; Loading checks for that.
    if (const MenuManager* shown = garage.get()) {
        const auto index = static_cast<size_t>(shown->ID);
        if (shown->ID >= 0 && index < shown->vehicleMaterial.size() &&
            shown->vehicleMaterial[index])
            return shown->vehicleMaterial[index].get();
    }
    return vehicleMaterial.get();
}

void WebView::PasteAddress() {
    if (Text* t = addressField.get()) t->SetText(Clipboard::text());
}

void WebView::LoadAddress() {
    const Text* t = addressField.get();
    const std::string address = t ? t->text() : std::string();
    if (address.empty()) {
        Say("Tempel alamat gambar dulu");
        return;
    }
    CurrentViewUrl(address);
}

void WebView::Say(const std::string& text) {
    if (Text* t = status.get()) t->SetText(text);
}

}  // namespace lintas
