// Liveries from the web against an HTTPS server of the test's own: a PNG lands on the body
// material (and nothing is stored), what is not a picture or not https is refused with a
// message on the panel, and the search page comes from the settings.
#include <gtest/gtest.h>

#include "media/web_view.h"
#include "media_fixture.h"
#include "platform/device/game_settings.h"
#include "platform/render/shader.h"
#include "support/https_test_server.h"

namespace lintas {
namespace {

// Loads pictures from a local HTTPS server onto a vehicle material and checks what the panel says.
// SetUp makes the web view accept the server's certificate and wires its material and text fields;
// each test then gives an address and steps frames until a texture or a message appears. The
// download limits and game settings are static and outlive a test, so they are put back
// afterwards.
class WebViewTest : public testing::MediaWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.ok());
        DownloadLimits limits;
        limits.caFile = server_.caFile();
        WebView::SetDownloadLimits(limits);
        body_ = std::make_shared<Material>(Shader::Find("Standard"));
        view_ = world_.CreateGameObject("WebView")->AddComponent<WebView>();
        view_->vehicleMaterial = body_;
        view_->inputcurrent = NewText("Alamat");
        view_->addressField = NewText("Isian");
        view_->status = NewText("Status");
    }
    void TearDown() override { WebView::SetDownloadLimits({}); }

    static std::string Png(int w, int h) {
        Bitmap image;
        image.width = w;
        image.height = h;
        // Four bytes per pixel, all 200: a 64 by 32 image takes 8192 bytes before encoding.
        image.rgba.assign(size_t(w) * size_t(h) * 4, 200);
        const std::vector<uint8_t> bytes = EncodeImage(image, ImageFormat::kPng);
        return {bytes.begin(), bytes.end()};
    }

    // Must stay declared before server_: members are built in order, and the server takes this
    // folder's path. It is also removed only after the server is gone.
    testing::TempFolder certs_;
    testing::HttpsTestServer server_{certs_.path()};
    std::shared_ptr<Material> body_;
    WebView* view_ = nullptr;
};

TEST_F(WebViewTest, APngFromTheFieldsAddressBecomesTheBodyTextureAndNothingIsStored) {
    server_.Answer("/livery.png", {200, "Content-Type: image/png\r\n", Png(64, 32)});
    view_->addressField->SetText(server_.Url("/livery.png"));
    view_->LoadAddress();
    // The address is shown at once, before any frame has run or the download has finished.
    EXPECT_EQ(view_->inputcurrent->text(), server_.Url("/livery.png"));
    ASSERT_TRUE(FramesUntil([&] { return body_->mainTexture() != nullptr; }));
    EXPECT_EQ(body_->mainTexture()->width(), 64);
    EXPECT_EQ(body_->mainTexture()->height(), 32);
    EXPECT_TRUE(PlayerPrefs::store().Entries().empty());
}

TEST_F(WebViewTest, WhatIsNotAPictureOrNotHttpsIsRefusedOnThePanel) {
    server_.Answer("/page.html", {200, "Content-Type: text/html\r\n", "<html>livery</html>"});
    // One address per kind of refusal: a secure reply that is not an image, an image address over
    // plain http, and a local file.
    for (const std::string& address : {server_.Url("/page.html"), std::string("http://127.0.0.1/a.png"),
                                       std::string("file:///etc/passwd")}) {
        // Clears the previous message; otherwise the wait below would be met by the last address's
        // failure.
        view_->status->SetText("");
        view_->CurrentViewUrl(address);
        ASSERT_TRUE(FramesUntil([&] { return view_->status->text().starts_with("Gagal"); })) << address;
        EXPECT_EQ(body_->mainTexture(), nullptr) << address;
    }
    view_->addressField->SetText("");
    view_->LoadAddress();
    // An empty field is answered within the call, so no frames are needed.
    EXPECT_EQ(view_->status->text(), "Tempel alamat gambar dulu");
}

TEST_F(WebViewTest, TheSearchPageIsTheSettingsEndpointWithItsPhrase) {
    GameSettings settings;
    settings.liverySearchEndpoint = "https://cari.example.org";
    settings.liverySearchPhrase = "livery bus";
    GameSettings::Use(settings);
    // The space in the phrase has to be escaped as %20 to be valid in the query.
    EXPECT_EQ(WebView::SearchPage(), "https://cari.example.org/images/search?text=livery%20bus&itype=png");
    GameSettings::Use(GameSettings{});
    EXPECT_EQ(WebView::SearchPage(), "");
}

}  // namespace
}  // namespace lintas
