#pragma once
// Writes copies of the back buffer to PNG files: at once, or on a worker thread started per
// screenshot. The caller asks IsIdle before each capture; a finished worker is joined there,
// so at most one runs. The pixels are copied on the main thread: the worker touches no device
// object. A failed write is logged on the main thread when the worker is joined.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "base/utils/Types.h"

class IDirect3DSurface9;

class ScreenshotWriter
{
public:
    ScreenshotWriter() = default;
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // A device loss waits for a running worker.
    bool OnDeviceLost(bool lost);
    // Saves source (a render target or a lockable surface) to path + extension now; false
    // only without source. thumbnail: the square of the middle of the picture.
    bool SaveSurface(IDirect3DSurface9* source, const WString& path, bool thumbnail);
    // Copies source now and writes it on a worker; nothing without source or when it cannot
    // be read.
    void QueueSave(const WString& path, IDirect3DSurface9* source);
    // True without a worker, or when it has finished (it is then joined).
    bool IsIdle();
    const WString& GetExtension() const { return m_Extension; }
    uint32 GetThumbnailSize() const { return m_uThumbnailSize; }

    // Rows of 8-bit RGB, top first.
    struct Picture
    {
        uint32 width = 0;
        uint32 height = 0;
        std::vector<std::uint8_t> rgb;
    };
    // The pixels of an 8-bit-per-channel surface (X8R8G8B8, A8R8G8B8); false for others.
    static bool ReadSurface(IDirect3DSurface9* source, Picture& out);
    // The square of edge size cut from the middle of picture and scaled to it.
    static Picture CutThumbnail(const Picture& picture, uint32 size);
    static bool WritePng(const WString& file, const Picture& picture);

private:
    void Join();

    WString m_Extension = u".png";
    uint32 m_uThumbnailSize = 256;
    std::thread m_Worker;
    std::atomic<bool> m_bWorkerDone{true};
    std::atomic<bool> m_bWorkerFailed{false};
    WString m_QueuedFile;
};
