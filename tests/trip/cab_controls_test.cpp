// The cab controls of the trip controller: indicator switching and hazard with their HUD
// icons, the lamps (headlights, high beam, brake and reversing lamps, strobe), the wipers, the
// in-cab screen, the doors, and a vehicle that lacks fittings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cab_rig.h"
#include "platform/ui/image.h"
#include "trip/game_manager.h"
#include "trip_fixture.h"
#include "vehicle/pintu.h"
#include "vehicle/wiper.h"

namespace lintas::trip_test {
namespace {

// The trip is started first and the cab fitted afterwards, so the fittings take the place of what
// the start found on the fixture bus. LampuOn is static and would carry lit headlights into the
// next test, hence the reset at both ends.
class CabControls : public TripTest {
protected:
    void SetUp() override {
        TripTest::SetUp();
        GameManager::LampuOn = false;
        StartTrip();
        FitCab(gm(), world);
        // FitCab() makes no HUD icons, so these three are added here in their resting colour. The
        // left indicator's icon is not among them, though the tests read it too.
        for (Ref<Image>* icon : {&gm().IndLampu, &gm().IndLampuJauh, &gm().IndRetingKanan}) {
            auto* image = world.CreateGameObject("Ind")->AddComponent<Image>();
            image->SetColor(gm().originalColor);
            *icon = image;
        }
    }
    void TearDown() override {
        GameManager::LampuOn = false;
        TripTest::TearDown();
    }
    // The buttons are pressed back to back without a world step, so what a test reads right after
    // this is the immediate effect of the presses and not that of a later frame.
    void Press(const std::vector<void (GameManager::*)()>& presses) {
        for (auto press : presses) (gm().*press)();
    }
    bool Yellow(const Ref<Image>& icon) const { return icon->color() == gm().yellowColor; }
};

using G = GameManager;

TEST_F(CabControls, IndicatorsSwitchAsOneAndHazardTakesOver) {
    struct Case {
        const char* name;
        std::vector<void (G::*)()> presses;
        bool kiri, kanan, hazard, reting;
        const char* left;   // both left glasses
        const char* right;  // both right glasses
    };
    // Each button toggles its own signal and ends the other two. A press during hazard therefore
    // switches to that side and does not return to the signal hazard replaced: left, hazard, left
    // ends with left on because the last press turns it on anew.
    const Case cases[] = {
        {"left", {&G::TombolLampuKiri}, true, false, false, true, "LampuKuning", "LampuMati"},
        {"left twice", {&G::TombolLampuKiri, &G::TombolLampuKiri}, false, false, false, false, "LampuMati", "LampuMati"},
        {"left then right", {&G::TombolLampuKiri, &G::TombolLampuKanan}, false, true, false, true, "LampuMati", "LampuKuning"},
        {"right then left", {&G::TombolLampuKanan, &G::TombolLampuKiri}, true, false, false, true, "LampuKuning", "LampuMati"},
        {"hazard over left", {&G::TombolLampuKiri, &G::TombolLampuHazard}, false, false, true, true, "LampuKuning", "LampuKuning"},
        {"left ends hazard", {&G::TombolLampuKiri, &G::TombolLampuHazard, &G::TombolLampuKiri}, true, false, false, true, "LampuKuning", "LampuMati"},
        {"hazard twice", {&G::TombolLampuHazard, &G::TombolLampuHazard}, false, false, false, false, "LampuMati", "LampuMati"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one trip, so flags, blinker and glasses are put back by hand. Using the
        // buttons for this would depend on the very toggling under test.
        gm().isKiri = gm().isKanan = gm().isHazard = false;
        gm().Reting->SetActive(false);
        UnlitIndicators(gm());
        Press(c.presses);
        EXPECT_EQ(gm().isKiri, c.kiri);
        EXPECT_EQ(gm().isKanan, c.kanan);
        EXPECT_EQ(gm().isHazard, c.hazard);
        // The three flags exclude each other. Counting them catches a case where a new signal
        // starts without clearing the old one.
        EXPECT_LE(int(gm().isKiri) + int(gm().isKanan) + int(gm().isHazard), 1);
        EXPECT_EQ(gm().Reting->activeSelf(), c.reting);
        EXPECT_EQ(Worn(gm().LampuRetingKiri), c.left);
        EXPECT_EQ(Worn(gm().LampuRetingKiriG), c.left);
        EXPECT_EQ(Worn(gm().LampuRetingKanan), c.right);
        EXPECT_EQ(Worn(gm().LampuRetingKananG), c.right);
        RunFor(0.5f);  // let the icons' routines see their flags
    }
}

TEST_F(CabControls, IconsBlinkWithTheirSignalAndRestWhenItEnds) {
    // The icon lights at once on the press, is at rest after 0.25 s and is lit again at 0.45 s,
    // which fits phases of about 0.2 s. The sample times lie away from the changes, so a frame
    // more or less does not matter.
    gm().TombolLampuKiri();
    EXPECT_TRUE(Yellow(gm().IndRetingKiri));
    RunFor(0.25f);
    EXPECT_FALSE(Yellow(gm().IndRetingKiri));
    RunFor(0.2f);
    EXPECT_TRUE(Yellow(gm().IndRetingKiri));

    // Right on: the left icon stops in its resting colour within a period.
    gm().TombolLampuKanan();
    RunFor(0.45f);
    EXPECT_EQ(gm().IndRetingKiri->color(), gm().originalColor);
    // One look could fall in the resting phase of an icon that still blinks. Ten looks 0.05 s
    // apart span 0.5 s, longer than a period, so a routine left running would be caught yellow.
    for (int i = 0; i < 10; ++i) {
        RunFor(0.05f);
        EXPECT_EQ(gm().IndRetingKiri->color(), gm().originalColor);
    }
    gm().TombolLampuKanan();

    // Hazard: both icons blink together.
    RunFor(0.5f);
    gm().TombolLampuHazard();
    // Sixteen samples cover 0.8 s, nearly two periods, so the icons are compared in both phases
    // and not just at the start.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Yellow(gm().IndRetingKiri), Yellow(gm().IndRetingKanan)) << i;
        RunFor(0.05f);
    }
    gm().TombolLampuHazard();
    RunFor(0.45f);
    EXPECT_EQ(gm().IndRetingKiri->color(), gm().originalColor);
    EXPECT_EQ(gm().IndRetingKanan->color(), gm().originalColor);
}

TEST_F(CabControls, LampsFollowTheHeadlights) {
    struct Case {
        const char* name;
        bool headlights;
        std::vector<void (G::*)()> presses;
        const char* front;
        const char* rear;   // LampuBelakang
        const char* rearG;  // LampuBelakangG
        bool rearLight;     // LampuNyalaBelakang
    };
    // The rear glasses have a priority: braking shows bright red whatever the headlights do, and
    // releasing falls back to dim red with headlights on or unlit with them off. Reversing whitens
    // LampuBelakang alone, while LampuBelakangG stays as it was. High beam lights the front glass
    // by itself, and switching it off leaves the front lit if the headlights are still on.
    const Case cases[] = {
        {"headlights", true, {}, "LampuPutih", "LampuMerahRedup", "LampuMerahRedup", true},
        {"high beam, headlights off", false, {&G::TombolLampuJauh}, "LampuPutih", "LampuMati", "LampuMati", false},
        {"high beam off, headlights off", false, {&G::TombolLampuJauh, &G::TombolLampuJauhMati}, "LampuMati", "LampuMati", "LampuMati", false},
        {"high beam off, headlights on", true, {&G::TombolLampuJauh, &G::TombolLampuJauhMati}, "LampuPutih", "LampuMerahRedup", "LampuMerahRedup", true},
        {"brake, headlights off", false, {&G::TombolLampuRem}, "LampuMati", "LampuMerah", "LampuMerah", true},
        {"brake, headlights on", true, {&G::TombolLampuRem}, "LampuPutih", "LampuMerah", "LampuMerah", true},
        {"brake released, headlights off", false, {&G::TombolLampuRem, &G::TombolLampuRemMati}, "LampuMati", "LampuMati", "LampuMati", false},
        {"brake released, headlights on", true, {&G::TombolLampuRem, &G::TombolLampuRemMati}, "LampuPutih", "LampuMerahRedup", "LampuMerahRedup", true},
        {"reversing", false, {&G::TombolLampuMundur}, "LampuMati", "LampuPutih", "LampuMati", false},
        {"reversing ends, headlights on", true, {&G::TombolLampuMundur, &G::TombolLampuMundurMati}, "LampuPutih", "LampuMerahRedup", "LampuMerahRedup", true},
        {"reversing ends, headlights off", false, {&G::TombolLampuMundur, &G::TombolLampuMundurMati}, "LampuMati", "LampuMati", "LampuMati", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The headlight button is a toggle, so it is pressed here only if the lamps are showing.
        // After the high beam is ended as well, each case starts from unlit headlights and a known
        // front glass, whatever the case before it pressed.
        if (gm().isShowing) gm().TombolLampuUtama();
        gm().TombolLampuJauhMati();
        if (c.headlights) gm().TombolLampuUtama();
        // The static flag, the light object and the HUD icon must agree before the case's own
        // presses are made.
        EXPECT_EQ(GameManager::LampuOn, c.headlights);
        EXPECT_EQ(gm().LampuNyalaDepan->activeSelf(), c.headlights);
        EXPECT_EQ(gm().IndLampu->color(), c.headlights ? gm().activeColor : gm().originalColor);
        Press(c.presses);
        EXPECT_EQ(Worn(gm().LampuDepan), c.front);
        EXPECT_EQ(Worn(gm().LampuBelakang), c.rear);
        EXPECT_EQ(Worn(gm().LampuBelakangG), c.rearG);
        EXPECT_EQ(gm().LampuNyalaBelakang->activeSelf(), c.rearLight);
    }
    // The last case left the headlights off, so the high beam's light and icon are checked here as
    // working on their own.
    gm().TombolLampuJauh();
    EXPECT_TRUE(gm().LampuJauh->activeSelf());
    EXPECT_EQ(gm().IndLampuJauh->color(), gm().activeColor);
    gm().TombolLampuJauhMati();
    EXPECT_FALSE(gm().LampuJauh->activeSelf());
    EXPECT_EQ(gm().IndLampuJauh->color(), gm().originalColor);
}

TEST_F(CabControls, StrobeWipersAndScreenSwitchTheirParts) {
    gm().TombolLampuStrobo();
    EXPECT_EQ(Worn(gm().StroboLamp), "LampuStroboOn");
    EXPECT_EQ(Worn(gm().StroboList), "LampuStroboOn");
    gm().TombolLampuStrobo();
    EXPECT_EQ(Worn(gm().StroboList), "LampuStroboOff");

    EXPECT_FALSE(gm().wipers->Suara->activeSelf());
    gm().TombolWiper();
    EXPECT_TRUE(Wiping(gm()));
    EXPECT_TRUE(gm().wipers->Suara->activeSelf());
    gm().TombolWiper();
    EXPECT_FALSE(Wiping(gm()));
    EXPECT_FALSE(gm().wipers->Suara->activeSelf());

    // The rig has no screens, so they are made here. New objects are active, which means the first
    // GPS press has to hide the 360 pair as well as show its own. Each screen goes together with
    // its camera, and the two pairs are not shown at once.
    for (Ref<GameObject>* part : {&gm().LayarGPS, &gm().CameraGPS, &gm().Layar360, &gm().Camera360})
        *part = world.CreateGameObject("Layar");
    gm().TombolGPS();
    EXPECT_TRUE(gm().LayarGPS->activeSelf() && gm().CameraGPS->activeSelf());
    EXPECT_FALSE(gm().Layar360->activeSelf() || gm().Camera360->activeSelf());
    gm().Tombol360();
    EXPECT_TRUE(gm().Layar360->activeSelf() && gm().Camera360->activeSelf());
    EXPECT_FALSE(gm().LayarGPS->activeSelf() || gm().CameraGPS->activeSelf());
}

TEST_F(CabControls, DoorPressedTwiceQuicklySwingsBackShortOfOpen) {
    // The flag kiri is true while the door is closed or closing, so an even number of presses
    // leaves it true. The reference stays good for the whole test, as the door's transform is not
    // replaced.
    Transform& door = *gm().pintu->PintuKiri;
    gm().BukaPintuKiri();
    gm().BukaPintuKiri();  // in one frame: nothing moves
    RunFor(0.5f);
    EXPECT_TRUE(gm().pintu->kiri);
    EXPECT_NEAR(Quaternion::Angle(door.localRotation(), Quaternion::identity()), 0.f, 0.01f);

    gm().BukaPintuKiri();
    // The door gets 0.2 s to start opening before the second press turns it back in mid-swing.
    RunFor(0.2f);
    gm().BukaPintuKiri();
    float widest = 0.f;
    // The angle is followed step by step because the end pose alone cannot tell a door that swung
    // from one that stayed shut. The widest angle must pass 10 degrees, so it moved, and stay
    // below 60 of the full 75, so it turned back early.
    for (int i = 0; i < 300; ++i) {
        world.Step();
        widest = std::max(widest, Quaternion::Angle(door.localRotation(), Quaternion::identity()));
    }
    EXPECT_TRUE(gm().pintu->kiri);
    EXPECT_GT(widest, 10.f);
    EXPECT_LT(widest, 60.f);
    EXPECT_NEAR(Quaternion::Angle(door.localRotation(), Quaternion::identity()), 0.f, 0.5f);

    // Each door turns its own way when left open.
    gm().BukaPintuKiri();
    gm().BukaPintuKanan();
    gm().BukaPintuAtas();
    gm().BukaPintuBawah();
    RunFor(5.f);
    EXPECT_NEAR(gm().pintu->PintuKiri->localEulerAngles().y, 75.f, 0.5f);
    // Euler angles are read back within 0..360, so a turn of -75 degrees appears as 285. The upper
    // and lower doors turn about x and are compared as whole rotations, which avoids that wrap.
    EXPECT_NEAR(gm().pintu->PintuKanan->localEulerAngles().y, 285.f, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(gm().pintu->PintuAtas->localRotation(), Quaternion::Euler(75, 0, 0)), 0.f, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(gm().pintu->PintuBawah->localRotation(), Quaternion::Euler(-75, 0, 0)), 0.f, 0.5f);
}

using CabControlsBare = TripTest;

// The fixture bus carries a front light and doors only.
TEST_F(CabControlsBare, AVehicleLackingFittingsWarnsOnceAndTheButtonsDoNothing) {
    // The capture has to be in place before the trip starts, since the warning is logged during
    // the start.
    LogCapture log;
    StartTrip();
    // Each matching line adds one, so a warning per missing fitting would give a larger count.
    // Everything lacking must be named in a single line.
    int warnings = 0;
    for (const LogLine& line : log.lines())
        warnings += line.level == LogLevel::Warning && line.text.find("lacks") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    for (auto press : {&G::TombolLampuUtama, &G::TombolLampuJauh, &G::TombolLampuJauhMati,
                       &G::TombolLampuRem, &G::TombolLampuRemMati, &G::TombolLampuMundur,
                       &G::TombolLampuMundurMati, &G::TombolLampuStrobo, &G::TombolLampuKiri,
                       &G::TombolLampuKanan, &G::TombolLampuHazard, &G::TombolWiper, &G::TombolGPS,
                       &G::Tombol360, &G::BukaPintuKiri, &G::BukaPintuAtas})
        (gm().*press)();
    // Running on for a second gives any routine started by a button the chance to touch a missing
    // part.
    RunFor(1.f);
    // The one press of the headlight button lights the lamp this bus does have, and none of the
    // later buttons may put it out.
    EXPECT_TRUE(gm().LampuNyalaDepan->activeSelf());
    ASSERT_TRUE(gm().pintu);
    EXPECT_FALSE(gm().pintu->kiri);  // the door it has still opens
    // This fixture has no reset of its own for the static flag that the headlight button set, so
    // it is cleared here for the tests that follow.
    GameManager::LampuOn = false;
}

}  // namespace
}  // namespace lintas::trip_test
