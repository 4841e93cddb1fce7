// The picture worker (see picture_decoder.h).
#include "menu/picture_decoder.h"

namespace lintas {

PictureDecoder::PictureDecoder() : thread_([this] { Run(); }) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test its wait condition, miss this change and
        // then sleep through the notification.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

int PictureDecoder::StartBatch() {
    std::lock_guard lock(mutex_);
    ++batch_;
    jobs_.clear();
    done_.clear();
    return batch_;
}

void PictureDecoder::Post(int batch, int index, std::string path, DecodeOptions options,
                          bool urgent) {
    {
        std::lock_guard lock(mutex_);
        // A job from a batch already replaced is dropped: posting with 3 after StartBatch returned
        // 4 does nothing.
        if (batch != batch_) return;
        Job job{batch, index, std::move(path), options};
        if (urgent)
            jobs_.push_front(std::move(job));
        else
            jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<PictureDecoder::Result> PictureDecoder::Collect(std::size_t limit) {
    std::vector<Result> out;
    std::lock_guard lock(mutex_);
    while (!done_.empty() && out.size() < limit) {
        if (done_.front().batch == batch_) out.push_back(std::move(done_.front()));
        done_.pop_front();
    }
    return out;
}

bool PictureDecoder::Busy() {
    std::lock_guard lock(mutex_);
    return running_ > 0 || !jobs_.empty() || !done_.empty();
}

void PictureDecoder::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        // Decoded without the lock, so Post and Collect never wait for a file. The path is copied,
        // not moved, because LoadImageFile reads it later in the same initializer.
        Result result{job.batch, job.index, job.path, LoadImageFile(job.path, job.options)};
        lock.lock();
        --running_;
        // Checked again because StartBatch may have run during the decode; the old folder's
        // picture is then discarded.
        if (result.batch == batch_) done_.push_back(std::move(result));
    }
}

}  // namespace lintas
