// Screenshot names for a fixed clock, and no shot ever landing on another's name.
#include <gtest/gtest.h>

#include <fstream>

#include "media/shot_names.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Checks that screenshot names depend only on the given time and that writing never replaces a
// file. At turns calendar values into a std::tm, whose years count from 1900 and months from 0, so
// 2026 and 12 become 126 and 11. The weekday and day of the year stay zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ShotNames, FollowTheirFormatsOnA24HourClock) {
    struct Case {
        std::tm when;
        const char* album;
        const char* stamped;
    };
    // 16 and 04 would look alike on a 12-hour clock, and midnight must give 00. The album name
    // shortens the year to two digits, the other keeps four.
    for (const Case& c : {Case{At(2026, 12, 17, 16, 5, 9), "Lintas_16-05-09_17-12-26.jpg",
                               "Screenshot17-12-2026-16-05-09.png"},
                          Case{At(2026, 12, 17, 4, 5, 9), "Lintas_04-05-09_17-12-26.jpg",
                               "Screenshot17-12-2026-04-05-09.png"},
                          Case{At(2030, 1, 2, 0, 0, 0), "Lintas_00-00-00_02-01-30.jpg",
                               "Screenshot02-01-2030-00-00-00.png"}}) {
        EXPECT_EQ(AlbumShotName("Lintas", c.when), c.album);
        EXPECT_EQ(TimestampShotName(c.when), c.stamped);
    }
}

TEST(ShotNames, ATakenNameGetsASuffixAndNothingIsOverwritten) {
    testing::TempFolder folder;
    const std::string name = AlbumShotName("Lintas", At(2026, 12, 17, 16, 5, 9));
    // Asking for a free name reserves nothing: the write below still gets the same one.
    EXPECT_EQ(FreeFileName(folder.path(), name), folder / name);
    EXPECT_EQ(WriteNewFile(folder.path(), name, "first"), folder / name);
    EXPECT_EQ(WriteNewFile(folder.path(), name, "second"),
              folder / "Lintas_16-05-09_17-12-26_2.jpg");
    // The plain name and _2 are both taken by now, so counting goes on to 3.
    EXPECT_EQ(FreeFileName(folder.path(), name), folder / "Lintas_16-05-09_17-12-26_3.jpg");
    std::ifstream in(folder / name);
    std::string first;
    in >> first;
    EXPECT_EQ(first, "first");
    // A failed write is reported as an empty path.
    EXPECT_TRUE(WriteNewFile(folder / "no such folder", name, "x").empty());
}

}  // namespace
}  // namespace lintas
