// Picture downloads against an HTTPS server of the test's own on the loopback interface:
// what is refused before any connection, the size cap in the write callback, redirects
// (https only, at most three), failed statuses, and transfers that are too slow.
#include <gtest/gtest.h>

#include "platform/device/web_download.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Runs real downloads against a local HTTPS server and compares the exact error text for each way
// a transfer can fail. Tests register answers by path on the server, then call Get, which joins
// the path to the server's address and applies the fixture's limits. Those limits carry the
// server's certificate file, so replacing them means setting it again. The folder is declared
// before the server because the server is constructed with its path.
class WebDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no download is tried
        // without a server.
        ASSERT_TRUE(server_.ok()) << "the test server did not start";
        limits_.caFile = server_.caFile();
    }
    DownloadResult Get(const std::string& path) { return Download(server_.Url(path), limits_); }

    testing::TempFolder folder_;
    testing::HttpsTestServer server_{folder_.path()};
    DownloadLimits limits_;
};

TEST_F(WebDownloadTest, RefusesEveryAddressButHttpsBeforeConnecting) {
    for (const char* address : {"http://127.0.0.1/a.png", "file:///etc/passwd", "ftp://x/a.png",
                                "https://", "https:///etc/passwd", "livery.png", "",
                                "-https://example.org", "https://exa mple.org/a.png",
                                "HTTPS://127.0.0.1/a.png"}) {
        const DownloadResult result = Download(address, limits_);
        EXPECT_FALSE(result.ok()) << address;
        EXPECT_EQ(result.error, "only https addresses are downloaded") << address;
    }
}

TEST_F(WebDownloadTest, FetchesABodyUpToTheCapAndFollowsUpToThreeHttpsRedirects) {
    const std::string picture(5000, 'p');
    server_.Answer("/a.png", {200, "", picture});
    // Builds a chain where /rN takes N redirects to reach the picture: /r3 goes to /r2, /r1, then
    // /a.png. /r3 is therefore the longest that passes and /r4 the first to fail.
    for (int hop = 1; hop <= 4; ++hop)
        server_.Answer("/r" + std::to_string(hop),
                       {302, "Location: " + server_.Url(hop == 1 ? "/a.png" : "/r" + std::to_string(hop - 1)) + "\r\n", ""});
    EXPECT_EQ(Get("/a.png").body.size(), picture.size());
    const DownloadResult three = Get("/r3");
    EXPECT_TRUE(three.ok()) << three.error;
    EXPECT_EQ(three.body.size(), picture.size());
    EXPECT_EQ(Get("/r4").error, "more than 3 redirects");

    server_.Answer("/to-http", {302, "Location: http://127.0.0.1:9/a.png\r\n", ""});
    EXPECT_EQ(Get("/to-http").error, "redirected away from https");

    // One byte over the cap: 8 * 1048576 + 1 = 8388609.
    const std::string big((8u << 20) + 1, 'b');
    server_.Answer("/said-big", {200, "", big});
    // With no length announced, the excess can be noticed only while the body arrives.
    server_.Answer("/unsaid-big", {200, "", big, /*sendLength=*/false});
    for (const char* path : {"/said-big", "/unsaid-big"}) {
        const DownloadResult result = Get(path);
        EXPECT_EQ(result.error, "larger than 8 MiB") << path;
        // What was received before the refusal is not handed on.
        EXPECT_TRUE(result.body.empty());
    }
    EXPECT_EQ(Get("/nothing-here").error, "the server answered 404");
}

TEST_F(WebDownloadTest, DropsTransfersThatAreTooSlowOrTooLong) {
    limits_.lowSpeedBytesPerSecond = 1000;
    limits_.lowSpeedSeconds = 1;
    // Sent as 10 bytes every 100 ms, the 400 bytes would need 4 s, but the speed limit of 1000 B/s
    // over 1 s ends it sooner.
    server_.Answer("/trickle", {200, "", std::string(400, 't'), true, 10, 100});  // 100 B/s
    EXPECT_EQ(Get("/trickle").error, "too slow or timed out");

    // Starts from fresh limits so that the total time is what is tested, not the low speed set
    // above.
    limits_ = DownloadLimits{};
    limits_.caFile = server_.caFile();
    limits_.totalSeconds = 1;
    server_.Answer("/long", {200, "", std::string(30000, 'l'), true, 2000, 100});  // 1.5 s
    EXPECT_EQ(Get("/long").error, "too slow or timed out");
}

}  // namespace
}  // namespace lintas
