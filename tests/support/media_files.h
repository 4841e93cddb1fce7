// Real MP3 and MP4 files made at test time with the `lame` and `ffmpeg` commands (run
// directly, without a shell): a sine tone, and a moving test picture with or without a tone.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lintas::testing {

// Runs a program with its arguments, quietly; true when it exits with 0.
inline bool RunTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
        (void)quiet;
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A mono 44.1 kHz MP3 of a sine tone.
inline bool MakeMp3(const std::filesystem::path& file, double seconds, double hz = 440.0) {
    const std::filesystem::path raw = file.string() + ".raw";
    {
        std::ofstream out(raw, std::ios::binary);
        const int frames = static_cast<int>(seconds * 44100);
        for (int i = 0; i < frames; ++i) {
            const auto s = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / 44100.0));
            out.write(reinterpret_cast<const char*>(&s), sizeof s);
        }
    }
    const bool made = RunTool({"lame", "--silent", "-r", "-s", "44.1", "--bitwidth", "16",
                               "--signed", "--little-endian", "-m", "m", raw.string(),
                               file.string()});
    std::filesystem::remove(raw);
    return made;
}

// An H.264 MP4 of ffmpeg's moving test picture, with an AAC tone when `sound` is set.
inline bool MakeMp4(const std::filesystem::path& file, double seconds, int width = 320,
                    int height = 180, int fps = 30, bool sound = true) {
    std::vector<std::string> args = {
        "ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) +
            ":rate=" + std::to_string(fps)};
    if (sound)
        args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000"});
    args.insert(args.end(), {"-t", std::to_string(seconds), "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p"});
    if (sound) args.insert(args.end(), {"-c:a", "aac"});
    args.push_back(file.string());
    return RunTool(args);
}

}  // namespace lintas::testing
