// Sound files written at test time (no binary fixtures in git) and a pitch probe.
#pragma once

#include <filesystem>
#include <vector>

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
