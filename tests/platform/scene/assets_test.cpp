// The asset catalog: loaded once and shared, procedural names, failures logged and survived.
#include "platform/scene/assets.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

struct FakeMaterial {
    std::string name;
    float tint = 1.f;
};

struct FakeClip {
    float length = 0.f;
};

class AssetsTest : public ::testing::Test {
protected:
    // Assets keeps its state statically, so it is cleared on both sides of a test. The loaders
    // here capture test locals by reference and must not be called once the test body has
    // returned.
    void SetUp() override { Assets::Reset(); }
    void TearDown() override { Assets::Reset(); }
};

TEST_F(AssetsTest, LoaderRunsOncePerNameAndTheAssetIsShared) {
    int loads = 0;
    Assets::RegisterLoader<FakeMaterial>([&loads](const std::string& name) {
        ++loads;
        return std::make_shared<FakeMaterial>(FakeMaterial{name});
    });
    auto first = Assets::Get<FakeMaterial>("BusBody");
    first->tint = 0.25f;  // a livery change made at run time
    auto again = Assets::Get<FakeMaterial>("BusBody");
    // Pointer equality: the second Get hands back the same object, which is why the changed tint
    // is seen and the loader count stays at one.
    EXPECT_EQ(first, again);
    EXPECT_FLOAT_EQ(again->tint, 0.25f);
    EXPECT_EQ(loads, 1);
    EXPECT_NE(Assets::Get<FakeMaterial>("TruckBody"), first);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Assets::NameOf(first.get()), "BusBody");
    // This object never came from the catalog, so looking up its address finds no name and gives
    // an empty string.
    FakeMaterial stranger;
    EXPECT_EQ(Assets::NameOf(&stranger), "");
}

TEST_F(AssetsTest, ProceduralNameWinsOverTheLoaderAndTypesAreSeparate) {
    // The loader answers any name with "disk", so an asset's name field tells which source made
    // it.
    Assets::RegisterLoader<FakeMaterial>(
        [](const std::string&) { return std::make_shared<FakeMaterial>(FakeMaterial{"disk"}); });
    int made = 0;
    Assets::RegisterProcedural<FakeMaterial>("Glass", [&made] {
        ++made;
        return std::make_shared<FakeMaterial>(FakeMaterial{"procedural"});
    });
    EXPECT_EQ(Assets::Get<FakeMaterial>("Glass")->name, "procedural");
    EXPECT_EQ(Assets::Get<FakeMaterial>("Glass")->name, "procedural");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Assets::Get<FakeMaterial>("Other")->name, "disk");
    // Only FakeMaterial has a loader at this point; registering one for a type does not make
    // another type loadable.
    EXPECT_FALSE(Assets::CanLoad<FakeClip>());
}

TEST_F(AssetsTest, MissingAssetIsLoggedOnceAndReadsEmpty) {
    // The capture has to exist before the first Get. No loader is registered for FakeClip, so the
    // first call logs the miss and the second returns null silently: two calls, one error.
    LogCapture capture;
    EXPECT_EQ(Assets::Get<FakeClip>("Horn"), nullptr);
    EXPECT_EQ(Assets::Get<FakeClip>("Horn"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    Assets::RegisterLoader<FakeClip>([](const std::string& name) {
        return name == "Horn" ? std::make_shared<FakeClip>(FakeClip{1.5f}) : nullptr;
    });
    ASSERT_NE(Assets::Get<FakeClip>("Horn"), nullptr);  // a new loader gets a fresh chance
    // Here a loader exists but returns null for the name, a different way to miss than having no
    // loader at all.
    EXPECT_EQ(Assets::Get<FakeClip>("Bell"), nullptr);
    EXPECT_TRUE(capture.Contains("Assets: could not make asset \"Bell\""));
}

}  // namespace
}  // namespace lintas
