// Every garage vehicle on the test road, timed as a player would: each figure within the band
// a driver of that kind of vehicle expects; none tips over below 0.45 g sideways on the tilt
// table, nor lifts its inner wheels below 0.4 g driven round a steady circle.
#include <gtest/gtest.h>

#include "app/drive_feel.h"
#include "console_fixture.h"

namespace lintas::testing {
namespace {

class DriveFeelTest : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
};

struct Band {
    float min50, max50;        // s, 0-50 km/h
    float minTop, maxTop;      // km/h
    float minGrade, maxGrade;  // km/h held up 7 %
    float maxStop;             // m from 60 km/h
};

TEST_F(DriveFeelTest, EachVehicleDrivesAsItsKindShould) {
    const Band bands[] = {
        {4.f, 8.f, 98.f, 108.f, 50.f, 80.f, 26.f},    // Angkot Kota: nippy, light
        {6.f, 12.f, 90.f, 112.f, 45.f, 75.f, 26.f},   // Bus Mikro
        {8.f, 15.f, 95.f, 108.f, 35.f, 60.f, 28.f},   // Bus Sedang
        {9.f, 16.f, 98.f, 112.f, 38.f, 62.f, 28.f},   // Bus Besar
        {9.f, 16.f, 92.f, 103.f, 38.f, 62.f, 28.f},   // Bus Tingkat: heaviest, governed at 100
        {9.f, 16.f, 88.f, 98.f, 38.f, 62.f, 28.f},    // Truk Boks: governed at 95
    };
    for (int i = 0; i < 6; ++i) {
        const DriveFeel f = MeasureDriveFeel(*runtime_, i);
        const Band& b = bands[i];
        SCOPED_TRACE("vehicle " + std::to_string(i));
        EXPECT_GE(f.zeroTo50, b.min50);
        EXPECT_LE(f.zeroTo50, b.max50);
        EXPECT_GE(f.topSpeed, b.minTop);
        EXPECT_LE(f.topSpeed, b.maxTop);
        EXPECT_GE(f.grade7, b.minGrade) << "climbs the steepest grade the map has";
        EXPECT_LE(f.grade7, b.maxGrade);
        EXPECT_GT(f.stopFrom60, 12.f) << "no tyre stops a loaded vehicle that hard";
        EXPECT_LE(f.stopFrom60, b.maxStop);
        EXPECT_GE(f.rollOverG, 0.45f) << "upright well past what a careful driver asks";
        EXPECT_GE(f.circleG, 0.4f) << "upright and on its line round a steady turn up to 0.4 g: "
                                   << CircleFigure(f);
    }
}

}  // namespace
}  // namespace lintas::testing
