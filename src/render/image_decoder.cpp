/*
 * Requests become jobs in a queue, and each job is decoded once, either by a worker thread or by
 * the thread that takes it. Request reads the file and queues the job, Upload can spread its
 * texture writes over several calls, and Take, Drop or Clear removes it. The mutex guards the
 * queue and each job's started and done flags. Whoever sets started has the job's bytes and image
 * to itself, without the lock, until done is set. The thread list and count are changed outside
 * the lock, so the calls that touch them belong on one thread.
 */
#include "render/image_decoder.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "core/res_man.h"
#include "platform/win32/win32_text.h"

ImageDecoder& ImageDecoder::Get() {
    static ImageDecoder instance;
    return instance;
}

ImageDecoder::~ImageDecoder() { StopWorkers(); }

// Workers see the flag only between jobs, so a decode under way is finished and marked done before
// its thread ends. The join happens without the lock, because a worker needs the mutex to mark its
// job. The flag is lowered again afterwards, or the next workers would leave at once.
void ImageDecoder::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    stop_ = false;
}

// The count is held to 0..8, so 12 gives 8 and -1 gives 0. New workers start here only if a job is
// still unclaimed; otherwise the next Request starts them.
void ImageDecoder::SetThreads(int count) {
    count = std::max(0, std::min(count, 8));
    if (count == threads_) return;
    StopWorkers();
    threads_ = count;
    bool waiting = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::shared_ptr<Job>& job : jobs_) waiting = waiting || !job->started;
    }
    if (waiting) StartWorkers();
}

void ImageDecoder::StartWorkers() {
    while (int(workers_.size()) < threads_) workers_.emplace_back([this] { Work(); });
    wake_.notify_all();
}

void ImageDecoder::Decode(Job& job) {
    job.result = d3d8::DecodeImage(job.bytes.data, size_t(job.bytes.size), &job.image, &job.why);
    job.bytes.Free();
    if (d3d8::Succeeded(job.result)) d3d8::ScanAlpha(&job.image);
}

void ImageDecoder::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::shared_ptr<Job> job;
        // The predicate runs under the lock and picks the oldest unclaimed job. It tests the stop
        // flag first, so stopping does not wait for the queue to drain: unclaimed jobs simply stay
        // in it.
        wake_.wait(lock, [&] {
            if (stop_) return true;
            for (const std::shared_ptr<Job>& j : jobs_)
                if (!j->started) {
                    job = j;
                    return true;
                }
            return false;
        });
        if (stop_) return;
        job->started = true;
        lock.unlock();
        Decode(*job);  // the job is this worker's alone until it is marked done
        lock.lock();
        job->done = true;
        // Takers may be waiting for different jobs on this one condition, so all are woken and
        // each checks its own.
        done_.notify_all();
    }
}

// Keys are compared as they are, so callers pass the name already in lower case.
std::shared_ptr<ImageDecoder::Job> ImageDecoder::Find(const std::string& key) {
    for (const std::shared_ptr<Job>& job : jobs_)
        if (job->key == key) return job;
    return nullptr;
}

bool ImageDecoder::Request(const std::string& file) {
    if (file.empty()) return false;
    const std::string key = win32::AsciiLower(file);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (Find(key)) return false;
    }
    // A picture made already has nothing left to decode (an unloaded one is decoded again).
    const res::ResourceFile* known = res::ResMan::GetInstance().Find(file);
    if (known && known->GetState() == res::ResourceFile::STATE_CREATED) return false;
    auto job = std::make_shared<Job>();
    job->key = key;
    vfs::FileData data;
    if (!vfs::FileSystem::GetInstance().LoadFile(file, data) || data.size <= 0 ||
        size_t(data.size) > kMaxFileBytes)
        return false;  // the surface reports it when it loads the file itself
    if (d3d8::IsCubeMapFile(data.data, size_t(data.size))) return false;
    if (!data.owns_data) {  // bytes the archive keeps: the job gets its own copy
        uint8_t* copy = new uint8_t[size_t(data.size)];
        std::memcpy(copy, data.data, size_t(data.size));
        data.SetData(copy, data.size, true);
    }
    // Size and header are noted now because Decode frees the file bytes. Neither changes once the
    // job is queued, so PeekInfo can read them during a decode.
    job->file_bytes = size_t(data.size);
    job->has_header =
        d3d8::Succeeded(d3d8::ReadImageInfo(data.data, size_t(data.size), &job->header, nullptr));
    job->bytes = std::move(data);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // The job is queued before any thread starts. A new worker checks the queue before it sleeps,
    // so it cannot miss this job. With a thread count of 0 nothing starts.
    if (int(workers_.size()) < threads_) StartWorkers();
    wake_.notify_one();
    return true;
}

bool ImageDecoder::IsRequested(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Find(win32::AsciiLower(file)) != nullptr;
}

bool ImageDecoder::PeekInfo(const std::string& file, d3d8::ImageInfo* info, size_t* file_bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::shared_ptr<Job> job = Find(win32::AsciiLower(file));
    if (!job || !job->has_header) return false;
    if (info) *info = job->header;
    if (file_bytes) *file_bytes = job->file_bytes;
    return true;
}

bool ImageDecoder::IsReady(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::shared_ptr<Job> job = Find(win32::AsciiLower(file));
    return job && (job->done || workers_.empty());
}

std::shared_ptr<ImageDecoder::Job> ImageDecoder::Decoded(const std::string& file, bool wait) {
    std::shared_ptr<Job> job;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        job = Find(win32::AsciiLower(file));
        if (!job || job->done) return job;
        if (job->started) {  // a worker has it
            if (!wait) return nullptr;
            done_.wait(lock, [&] { return job->done; });
            return job;
        }
        if (!wait && !workers_.empty()) return nullptr;  // a worker will take it
        // Claiming the job under the lock keeps workers off it while it is decoded here. A taker
        // that may wait gets here even with workers running, if none has begun the job.
        job->started = true;
    }
    Decode(*job);  // no worker has it: decoded here
    std::lock_guard<std::mutex> lock(mutex_);
    job->done = true;
    return job;
}

bool ImageDecoder::Upload(const std::string& file, d3d8::Device* device, size_t* budget) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Find(win32::AsciiLower(file))) return true;
    }
    const std::shared_ptr<Job> job = Decoded(file, false);
    if (!job) return false;  // a worker still decodes it
    if (d3d8::Failed(job->result)) return true;
    d3d8::TextureFill& fill = job->fill;
    // The first call moves the pixels into the fill, so the size before writing comes from the
    // image then and from the fill later.
    const size_t before = fill.IsStarted() ? fill.GetBytesLeft() : job->image.pixels.size();
    if (!fill.IsStarted()) fill.Start(device, std::move(job->image));
    fill.Step(budget ? *budget : 0);
    // At least one row is written, which can exceed the budget. With 100 bytes left and a 400-byte
    // row, the written amount is cut to 100 and the budget ends at 0 instead of wrapping round.
    if (budget) *budget -= std::min(*budget, before - std::min(before, fill.GetBytesLeft()));
    return fill.IsWhole();
}

bool ImageDecoder::Take(const std::string& file, d3d8::Device* device, d3d8::Texture** texture,
                        d3d8::ImageInfo* info, d3d8::Result* result, std::string* why,
                        std::string* read_as) {
    if (texture) *texture = nullptr;
    const std::shared_ptr<Job> job = Decoded(file, true);
    if (!job) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looked up by pointer, since the job may have left the queue during the wait. The local
        // reference keeps it alive either way.
        const auto at = std::find(jobs_.begin(), jobs_.end(), job);
        if (at != jobs_.end()) jobs_.erase(at);
    }
    d3d8::Result r = job->result;
    if (d3d8::Succeeded(r)) {
        if (!job->fill.IsStarted()) job->fill.Start(device, std::move(job->image));
        d3d8::Texture* made = nullptr;
        r = job->fill.Finish(&made, info);
        if (texture) {
            *texture = made;
        } else if (made) {
            // Without a place to put the texture, its one reference is given back here.
            made->Release();
        }
    } else if (info) {
        *info = job->image.info;
    }
    if (result) *result = r;
    if (why) *why = job->why;
    if (read_as) *read_as = job->bytes.name;
    return true;
}

void ImageDecoder::Drop(const std::string& file) {
    // Locals are destroyed in reverse order, so declaring this before the lock frees the job after
    // the mutex is released.
    std::shared_ptr<Job> dropped;  // let go outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    const auto at = std::find_if(jobs_.begin(), jobs_.end(),
                                 [key = win32::AsciiLower(file)](const std::shared_ptr<Job>& job) {
                                     return job->key == key;
                                 });
    if (at == jobs_.end()) return;
    dropped = *at;
    jobs_.erase(at);
}

void ImageDecoder::Clear() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(jobs_);  // a worker holds its own reference to the job it decodes
    }
}

size_t ImageDecoder::GetPending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

size_t ImageDecoder::GetHeldBytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t bytes = 0;
    // A job being decoded is skipped, because its bytes and image are changing without the lock.
    for (const std::shared_ptr<Job>& job : jobs_)
        if (!job->started || job->done)
            bytes += size_t(std::max(job->bytes.size, 0)) + job->image.pixels.size() +
                     job->fill.GetBytesLeft();
    return bytes;
}

std::string ImageFileFor(const std::string& path) {
    // Only three-letter extensions pass: "a.bmp" does, "room.jpeg" gives "".
    if (path.size() < 4 || path[path.size() - 4] != '.') return "";
    const std::string ext = win32::AsciiLower(path.substr(path.size() - 3));
    if (ext != "dds") {
        // The twin is tried before the kind is checked, so any three-letter extension can lead to
        // a .dds. The twin's name comes back in lower case, the original path as it was given.
        const std::string twin = win32::AsciiLower(vfs::RemoveExtension(path)) + ".dds";
        if (vfs::FileSystem::GetInstance().FileExists(twin)) return twin;
    }
    static const char* kImageKinds[] = {"dds", "tga", "bmp", "jpg", "png", "ddc", "tex"};
    for (const char* kind : kImageKinds)
        if (ext == kind) return path;
    return "";  // clips are made through CreateAVI
}
