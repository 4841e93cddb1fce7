// Sound files written at test time (no binary fixtures in git) and a pitch probe.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace lintas::testing {

// A fresh empty folder under the system temp folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Real OpenAL through its wave-file driver, which records what is mixed (mono, 44.1 kHz) into
// `wav`. OpenAL reads its configuration once, at the first AL call of the process, so a test
// program registers this as a global environment and every test records into the same file;
// each opened device starts it afresh.
class WaveDriver final : public ::testing::Environment {
public:
    static inline std::filesystem::path wav;

    void SetUp() override;
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempFolder> folder_;
};

std::vector<float> Sine(float frequency, float seconds, int rate, int channels);

// `format` is a libsndfile major|minor format; false when libsndfile cannot write it.
bool WriteSound(const std::filesystem::path& path, int format, const std::vector<float>& samples,
                int rate, int channels);

struct ReadBack {
    int rate = 0;
    std::vector<float> mono;  // first channel only
};
ReadBack ReadSound(const std::filesystem::path& path);

// Frequency from rising zero crossings over `samples`, skipping near-silent stretches.
double ZeroCrossingFrequency(const std::vector<float>& samples, int rate);

}  // namespace lintas::testing
