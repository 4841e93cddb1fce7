// PictureDecoder: one worker thread that reads and decodes the player's picture files, so the
// picker's grid never waits for a file. Jobs carry a batch number; starting a new batch drops
// the jobs of the old one not yet begun (the player left that folder). Results are collected
// on the main thread. Urgent jobs (the picture the player chose) go before the thumbnails.
// Depends on render's image and the standard library.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/image.h"

namespace lintas {

class PictureDecoder {
public:
    struct Result {
        int batch = 0;
        int index = 0;  // the caller's number for the job
        std::string path;
        std::optional<Bitmap> picture;  // nullopt when the file was refused (logged)
    };

    PictureDecoder();
    // Drops the jobs not begun, finishes the one running, joins.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Drops every queued job of earlier batches; returns the new batch number.
    int StartBatch();
    void Post(int batch, int index, std::string path, DecodeOptions options, bool urgent = false);
    // Finished jobs of the current batch, at most `limit`, oldest first.
    std::vector<Result> Collect(std::size_t limit);
    // Jobs queued, running or not yet collected, for tests and benchmarks that wait.
    [[nodiscard]] bool Busy();

private:
    struct Job {
        int batch;
        int index;
        std::string path;
        DecodeOptions options;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Result> done_;
    int batch_ = 0;
    int running_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the queues exist
};

}  // namespace lintas
