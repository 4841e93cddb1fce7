// The trip runs on the headless fixed clock, so its printed progress is the same on every
// machine; only the limits below end a trip that goes wrong.
#include "app/demo.h"

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "app/autopilot.h"
#include "app/runtime.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "profile/fare_table.h"
#include "profile/preference_keys.h"
#include "world/walkers.h"

namespace lintas {
namespace {

constexpr const char* kFinishPanel = "Play/Canvas/PanelFinish";
constexpr double kMenuSettleSeconds = 0.5;        // the menu's first frames create the profile
constexpr double kMaxLoadSeconds = 600.0;     // first terrain, before the vehicle is let go
constexpr double kMaxDriveSeconds = 3600.0;   // the longest pair takes about 2300 s
constexpr double kReportEverySeconds = 10.0;  // progress lines
constexpr double kShotAfterSeconds = 20.0;    // the drive screenshot, once under way
constexpr double kAfterFinishSeconds = 3.0;   // long enough to see a second credit

// A stop signal or a quit while the demo drives: it ends there, as asked.
struct Stopped {};

// One trip from menu to finish. World time passes only in RunFor, so a quit request and a change
// of scenes are noticed during every wait.
class DemoTrip {
public:
    DemoTrip(Runtime& runtime, std::ostream& out, bool screenshots)
        : runtime_(runtime), out_(out), screenshots_(screenshots) {}

    // Gives 0 for a complete trip and 1 for a failed one. The order matters: the profile must
    // exist before ChooseTrip reads it, and the cities must be stored before Play loads.
    int Run() {
        RunFor(kMenuSettleSeconds);
        ChooseTrip();
        Screenshot("demo_menu.png");
        SceneManager::LoadScene("Play");
        if (!WaitForVehicle()) return Fail("the vehicle was not let go on the first terrain");
        runtime_.autopilot().SetOn(true);
        RunFor(1.0 / 60.0);  // the first plan
        const nlohmann::json plan = runtime_.autopilot().Status();
        Line(fmt::format("Driving line: {} , {:.0f} m", plan.value("source", std::string()),
                         plan.value("length", 0.f)));
        if (!DriveToFinish()) return Fail("the finish was not reached in time");
        RunFor(kAfterFinishSeconds);
        Screenshot("demo_finish.png");
        const int money = Money();
        const nlohmann::json stops = runtime_.autopilot().Status().value("stops", nlohmann::json::object());
        const int boarded = stops.value("passengersBoarded", 0);
        // Say money was 1000 before, 1400 at the last look before the panel showed, and 51400 at
        // the end: the fares are 400 and the credit is 50000.
        Line(fmt::format("Passengers: {} boarded at {} stops, fares {}", boarded, stops.value("stopsServed", 0),
                         moneyAtFinish_ - moneyBefore_));
        Line(fmt::format("Finish panel shown; money {} (credited {})", money, money - moneyAtFinish_));
        // The match is exact, so a missing credit and one paid twice both fail. The wait after the
        // finish gives a second credit time to appear.
        if (money - moneyAtFinish_ != fare_) return Fail("the credit is not the fare of the trip");
        if (moneyAtFinish_ - moneyBefore_ != PenumpangMover::kFare * boarded)
            return Fail("the passengers did not each pay their fare once");
        Line("Trip complete");
        return 0;
    }

private:
    // The cities are written back so that the profile holds them even when the defaults were used.
    void ChooseTrip() {
        origin_ = PlayerPrefs::GetString(prefkeys::kKotaAsal, "Jakarta");
        destination_ = PlayerPrefs::GetString(prefkeys::kKotaTujuan, "Bandung");
        PlayerPrefs::SetString(prefkeys::kKotaAsal, origin_);
        PlayerPrefs::SetString(prefkeys::kKotaTujuan, destination_);
        // A pair without a fare counts as 0, and the trip then passes only if nothing is credited.
        fare_ = FareBetween(origin_, destination_).value_or(0);
        moneyBefore_ = Money();
        moneyAtFinish_ = moneyBefore_;
        Line(fmt::format("Route: {} - {}, fare {}", origin_, destination_, fare_));
        Line(fmt::format("Money: {}", moneyBefore_));
    }

    bool WaitForVehicle() {
        const double until = Now() + kMaxLoadSeconds;
        while (Now() < until) {
            RunFor(0.5);
            GameObject* player = runtime_.world().FindWithTag("Player");
            auto* body = player ? player->GetComponent<Rigidbody>() : nullptr;
            // The body stays kinematic while the vehicle is held, so losing that flag is the sign
            // of release. A missing player or body only means waiting longer.
            if (body && !body->isKinematic()) {
                Line(fmt::format("Vehicle on the road at {:.0f} s: {}", Now(), SceneList()));
                return true;
            }
        }
        return false;
    }

    bool DriveToFinish() {
        const double start = Now();
        double nextReport = start + kReportEverySeconds;
        bool shot = false;
        while (Now() - start < kMaxDriveSeconds) {
            RunFor(0.5);
            // Tested before money is read, so moneyAtFinish_ keeps the amount from the previous
            // look, about half a second earlier, and a credit that arrives with the panel is not
            // counted among the fares.
            if (FinishShown()) return true;
            moneyAtFinish_ = Money();  // what the passengers paid in before the fare comes
            if (!shot && Now() - start >= kShotAfterSeconds) {
                Screenshot("demo_drive.png");
                shot = true;
            }
            if (Now() >= nextReport) {
                Progress();
                // Moves on from the planned time rather than from now, so late reports do not push
                // back the ones after them.
                nextReport += kReportEverySeconds;
            }
        }
        return false;
    }

    // Also called by Fail, when there may be no plan or player yet, hence the defaults and the
    // guard against dividing by a zero length. The factor 3.6 turns m/s into km/h: 25 becomes 90.
    void Progress() {
        const nlohmann::json s = runtime_.autopilot().Status();
        const float length = s.value("length", 0.f);
        const float at = s.value("progress", 0.f);
        const GameObject* player = runtime_.world().FindWithTag("Player");
        const Vector3 p = player ? player->transform().position() : Vector3();
        Line(fmt::format("{:6.0f} s  {:5.0f} / {:.0f} m ({:3.0f}%) by {}  {:3.0f} km/h  at ({:.0f}, "
                         "{:.1f}, {:.0f})  {}",
                         Now(), at, length, length > 0.f ? 100.f * at / length : 0.f,
                         s.value("source", std::string()), s.value("speed", 0.f) * 3.6f, p.x, p.y,
                         p.z, SceneList()));
    }

    // A panel that is switched on under a hidden parent does not count as shown.
    static bool FinishShown() {
        const GameObject* panel = ResolveObjectPath(kFinishPanel);
        return panel && panel->activeInHierarchy();
    }

    void Screenshot(const std::string& file) {
        // When screenshots are off or the request is refused, no time passes and nothing is
        // printed.
        if (!screenshots_ || !runtime_.RequestScreenshot(file)) return;
        RunFor(3.0 / 60.0);  // the capture is written with the next rendered frame
        Line(fmt::format("Screenshot {}", (runtime_.dataFolder() / file).string()));
    }

    std::string SceneList() {
        std::string names;
        for (const SceneHandle& scene : SceneManager::loadedScenes())
            names += (names.empty() ? "" : " ") + scene.name();
        return names;
    }

    // Each streaming step shows as the scene list changing: when it did is the load's time.
    void RunFor(double seconds) {
        // Runs whole steps until the clock reaches the mark, so it may end slightly past it.
        const double until = Now() + seconds;
        while (Now() < until) {
            // Checked before each step. The exception leaves from whatever depth of the trip is
            // waiting, and RunDemo catches it.
            if (runtime_.quitRequested()) throw Stopped{};
            runtime_.Step();
            if (std::string scenes = SceneList(); scenes != scenes_) {
                scenes_ = std::move(scenes);
                Line(fmt::format("{:6.1f} s  scenes: {}", Now(), scenes_));
            }
        }
    }

    double Now() { return runtime_.world().clock().time; }
    static int Money() { return PlayerPrefs::GetInt(prefkeys::kCurrency); }
    // Flushed line by line so that progress can be followed while the trip runs, also through a
    // pipe.
    void Line(const std::string& text) { out_ << text << '\n' << std::flush; }

    // Prints where the trip stood before the reason, and gives the exit value so that callers can
    // return it directly.
    int Fail(const std::string& why) {
        Progress();
        Line("Autopilot: " + runtime_.autopilot().Status().dump());
        Line("Trip failed: " + why);
        return 1;
    }

    Runtime& runtime_;
    std::ostream& out_;
    bool screenshots_;
    std::string origin_;
    std::string destination_;
    int fare_ = 0;
    int moneyBefore_ = 0;
    // Refreshed at each look during the drive; it splits the money into fares earned before the
    // finish and credit after it.
    int moneyAtFinish_ = 0;
    // The list last printed. It starts empty, so the first step with a loaded scene prints a line.
    std::string scenes_;
};

}  // namespace

int RunDemo(Runtime& runtime, std::ostream& out, bool screenshots) {
    try {
        return DemoTrip(runtime, out, screenshots).Run();
    } catch (const Stopped&) {
        // A requested stop is not a failure, so it gives 0 like a complete trip; the printed word
        // tells them apart.
        out << "Stopped\n" << std::flush;
        return 0;
    }
}

}  // namespace lintas
