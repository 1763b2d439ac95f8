#pragma once
// Writes copies of the back buffer to picture files in the format of the "screenshot"
// settings (BMP, JPG, TGA, PNG or DDS): at once, full size or as a square thumbnail of the
// frame's middle, or on a worker thread started per screenshot. The main thread copies the
// frame into the capture texture and reads it into memory; the worker only encodes and
// writes, so it touches no device object. A queued worker waits at a gate until the
// screenshot handler opens it (when its flash has ended); a device loss or the writer's end
// opens the gate itself and joins the worker, so nothing waits for a gate nobody opens.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "base/utils/Types.h"
#include "platform/d3d9/D3DXImageFile.h"

class IDirect3DDevice9;
class IDirect3DSurface9;
class IDirect3DTexture9;

class ScreenshotWriter
{
public:
    // The picture formats by their numbers in the settings' order of the utility layer.
    enum Format : uint32
    {
        FORMAT_BMP = 0,
        FORMAT_JPG = 1,
        FORMAT_TGA = 2,
        FORMAT_PNG = 3,
        FORMAT_DDS = 4,
    };

    // Reads the settings and makes the capture texture on the current renderer's device.
    ScreenshotWriter();
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // lost: lets a worker finish (opening its gate) and drops the capture texture; otherwise
    // makes it anew for the current back buffer. Always true.
    bool OnDeviceReset(bool lost);
    // Writes source to path + extension now and answers whether the write succeeded; false
    // without source. thumbnail: the centred square of side min(width, height) scaled to the
    // thumbnail size; false when that texture cannot be made.
    bool SaveSurface(IDirect3DSurface9* source, const WString& path, bool thumbnail);
    // Copies source through the capture texture and queues its write behind the gate;
    // nothing without source, capture texture or a readable copy, or while a worker exists.
    void QueueSave(const WString& path, IDirect3DSurface9* source);
    // Opens the gate of the queued worker.
    void Resume();
    // True without a worker, or when it has finished (it is then joined, and a failed write
    // logged).
    bool IsIdle();
    // The worker's body: 1 when the file was written, else 0 (also for a null writer).
    static int ThreadMain(ScreenshotWriter* writer);

    // The format word as the settings give it; words other than the five keep PNG data
    // under their own extension.
    void SetFormatWord(const String& word);
    // Thumbnails' edge in pixels; 0 or one beyond the device's textures makes none.
    void SetThumbnailSize(uint32 size) { m_uThumbnailSize = size; }
    Format GetFormat() const { return m_eFormat; }
    const WString& GetExtension() const { return m_Extension; }
    uint32 GetThumbnailSize() const { return m_uThumbnailSize; }
    IDirect3DTexture9* GetCaptureTexture() const { return m_pCapture; }

private:
    void ReadSettings();
    void CreateCaptureTexture();
    void ReleaseCaptureTexture();
    bool SaveThumbnail(IDirect3DSurface9* source, const WString& file);
    bool SaveFile(IDirect3DSurface9* surface, const WString& file);
    // Opens the gate and joins the worker; logs a failed write.
    void Finish();

    Format m_eFormat = FORMAT_PNG;
    WString m_FileName;
    WString m_Extension = u".png";
    IDirect3DTexture9* m_pCapture = nullptr;
    IDirect3DDevice9* m_pDevice = nullptr;
    uint32 m_uThumbnailSize = 256;

    // The worker's picture, file and format are set before it starts and read only by it
    // until it is joined.
    std::thread m_Worker;
    d3d9::DecodedImage m_Picture;
    bool m_bPictureAlpha = false;
    std::mutex m_GateMutex;
    std::condition_variable m_Gate;
    bool m_bGateOpen = false;
    std::atomic<bool> m_bWorkerDone{false};
    std::atomic<int> m_iWorkerResult{0};
};
