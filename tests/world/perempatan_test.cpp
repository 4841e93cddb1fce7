// Junction lights: which approach is green through the 39-second timetable, the holds between
// phases, the reset frame, and a junction missing a light.
#include "world/perempatan.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

class PerempatanTest : public ::testing::Test {
protected:
    void SetUp() override {
        junction_ = GameObject::Create("Perempatan0")->AddComponent<Perempatan>();
        Ref<GameObject>* slots[4][3] = {
            {&junction_->Lampu1, &junction_->Merah1, &junction_->Hijau1},
            {&junction_->Lampu2, &junction_->Merah2, &junction_->Hijau2},
            {&junction_->Lampu3, &junction_->Merah3, &junction_->Hijau3},
            {&junction_->Lampu4, &junction_->Merah4, &junction_->Hijau4}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) *slots[i][k] = objects_[i][k] = GameObject::Create("Light");
    }
    // "L" lamp, "M" red, "H" green per approach, "-" for off: "-MH LM- LM- LM-".
    std::string Shown() const {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            if (i) out += ' ';
            for (int k = 0; k < 3; ++k) out += objects_[i][k]->activeSelf() ? "LMH"[k] : '-';
        }
        return out;
    }
    // One frame that starts with the timer at `from`.
    void FrameFrom(float from) {
        junction_->timer = from;
        world_.Step();
    }
    // One frame that does not move the clock, to look at the lights for exactly `timer`.
    void FrameAt(float timer) {
        world_.clock().timeScale = 0.f;
        FrameFrom(timer);
        world_.clock().timeScale = 1.f;
    }

    World world_;
    Perempatan* junction_ = nullptr;
    GameObject* objects_[4][3] = {};
};

TEST_F(PerempatanTest, EachApproachGetsNineSecondsOfGreenThenAHold) {
    const char* green1 = "--H LM- LM- LM-";
    const char* green2 = "LM- --H LM- LM-";
    const char* green3 = "LM- LM- --H LM-";
    const char* green4 = "LM- LM- LM- --H";
    struct Case {
        float from;
        const char* before;  // what the lights show as the frame starts
        const char* after;
    };
    for (Case c :
         {Case{0.f, "LMH LMH LMH LMH", green1}, Case{9.5f, green1, green1},
          Case{10.f, green1, green2}, Case{18.9f, green2, green2}, Case{19.5f, green2, green2},
          Case{20.f, green2, green3}, Case{29.5f, green3, green3}, Case{30.f, green3, green4},
          Case{38.9f, green4, green4}}) {
        // The hold keeps whatever was set before it, so each case starts from `before`.
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) objects_[i][k]->SetActive(c.before[i * 4 + k] != '-');
        FrameAt(c.from);
        EXPECT_EQ(Shown(), c.after) << "timer " << c.from;
    }
}

TEST_F(PerempatanTest, CycleRestartsAtThirtyNineWithoutTouchingTheLights) {
    FrameFrom(38.5f);
    ASSERT_EQ(Shown(), "LM- LM- LM- --H");
    FrameFrom(38.99f);  // to 39.0067
    EXPECT_FLOAT_EQ(junction_->timer, 0.f);
    EXPECT_EQ(Shown(), "LM- LM- LM- --H");
    world_.Step();
    EXPECT_EQ(Shown(), "--H LM- LM- LM-");
}

// A three-way junction's fourth post stands switched off: its window goes to the next
// approach, and where it was the last the cycle starts again; a missing second approach
// hands its window on to the third.
TEST_F(PerempatanTest, AnApproachWhosePostIsSwitchedOffIsSkipped) {
    GameObject* posts[4];
    for (int i = 0; i < 4; ++i) {
        posts[i] = GameObject::Create("Tiang");
        for (int k = 0; k < 3; ++k) objects_[i][k]->transform().SetParent(&posts[i]->transform(), false);
    }
    struct Case {
        int missing;  // 1..4
        float from;
        const char* after;
        float timerAfter;
    };
    for (Case c : {Case{4, 30.f, "--H LM- LM- LM-", 0.f}, Case{4, 29.5f, "LM- LM- --H LM-", 29.5f},
                   Case{2, 10.f, "LM- LM- --H LM-", 20.f}, Case{1, 0.f, "LM- --H LM- LM-", 10.f}}) {
        for (int i = 0; i < 4; ++i) posts[i]->SetActive(i + 1 != c.missing);
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) objects_[i][k]->SetActive(k == 0 ? i != 2 : k == 1 ? i != 2 : i == 2);
        FrameAt(c.from);
        std::string shown = Shown();
        EXPECT_EQ(shown, c.after) << "approach " << c.missing << " missing, timer " << c.from;
        EXPECT_FLOAT_EQ(junction_->timer, c.timerAfter) << "approach " << c.missing << " missing, timer " << c.from;
    }
}

TEST_F(PerempatanTest, JunctionWithAnUnsetLightWarnsOnceAndStands) {
    junction_->Hijau3.Reset();
    LogCapture log;
    for (int i = 0; i < 5; ++i) world_.Step();
    EXPECT_FLOAT_EQ(junction_->timer, 0.f);
    EXPECT_EQ(Shown(), "LMH LMH LMH LMH");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace lintas
