// Link safety: which links pass the check, and that only those reach the backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/url_check.h"

namespace lintas {
namespace {

// Pins down which links may be opened, first on the checker alone and then through
// Application::OpenURL. The table pairs each link with the exact verdict, so a link refused for
// the wrong reason fails as well. The fixture swaps a recording backend into Application, which
// makes it visible what got past the check. A last test covers the build's product information.
struct UrlCase {
    const char* url;
    UrlVerdict verdict;
};

TEST(UrlCheck, OnlyHttpsAndTheStoreSchemeWithATargetPass) {
    const UrlCase cases[] = {
        {"https://lintas.example.org/privacy.html", UrlVerdict::Accepted},
        {"HTTPS://lintas.example.org/", UrlVerdict::Accepted},
        {"market://details?id=id.lintas.simulator", UrlVerdict::Accepted},
        {"market://dev?id=", UrlVerdict::Accepted},
        {"", UrlVerdict::Empty},
        {"-https://x.org", UrlVerdict::LeadingDash},
        {"--new-window", UrlVerdict::LeadingDash},
        {"http://lintas.example.org/", UrlVerdict::SchemeNotAllowed},
        {"file:///etc/passwd", UrlVerdict::SchemeNotAllowed},
        {"javascript:alert(1)", UrlVerdict::SchemeNotAllowed},
        {"httpsx://x.org", UrlVerdict::SchemeNotAllowed},
        {"lintas.example.org", UrlVerdict::SchemeNotAllowed},
        {"https://x.org/a b", UrlVerdict::BadCharacter},
        {"https://x.org/\n--option", UrlVerdict::BadCharacter},
        {"https:", UrlVerdict::NoTarget},
        {"https://", UrlVerdict::NoTarget},
    };
    for (const UrlCase& c : cases) {
        // The quotes keep an empty link or one with a space readable in the failure text.
        EXPECT_EQ(CheckUrl(c.url), c.verdict) << '"' << c.url << '"';
    }
}

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<RecordingUrlBackend>();
        // The raw pointer is taken before the move, since ownership passes to Application. It is
        // for use in the test body, before TearDown puts the previous backend back.
        recorder_ = recorder.get();
        previous_ = Application::SetUrlBackend(std::move(recorder));
    }
    void TearDown() override { Application::SetUrlBackend(std::move(previous_)); }

    RecordingUrlBackend* recorder_ = nullptr;
    std::unique_ptr<UrlBackend> previous_;
};

TEST_F(OpenUrlTest, AcceptedLinksReachTheBackendAndRefusalsAreLoggedOnly) {
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://lintas.example.org/"));
    EXPECT_FALSE(Application::OpenURL(""));
    EXPECT_FALSE(Application::OpenURL("-x"));
    EXPECT_FALSE(Application::OpenURL("file:///tmp/a"));
    EXPECT_EQ(recorder_->opened(), std::vector<std::string>{"https://lintas.example.org/"});
    // One warning for each of the three refused links.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    const auto texts = log.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& line) {
        return line.find("\"file:///tmp/a\"") != std::string::npos;
    }));
}

TEST(ApplicationInfo, ComesFromTheBuild) {
    EXPECT_EQ(Application::productName(), "Lintas");
    // Needed beside the next check, which an empty version would also pass.
    EXPECT_FALSE(Application::version().empty());
    EXPECT_EQ(Application::version().find_first_not_of("0123456789."), std::string::npos);
    EXPECT_FALSE(Application::companyName().empty());
    EXPECT_FALSE(Application::identifier().empty());
    EXPECT_EQ(Application::platform(), "Linux");
}

}  // namespace
}  // namespace lintas
