#pragma once
// Our own layer in place of the filter graph that plays the intro and outro videos: a graph
// builder with source filters and their output pins, run and stop, notifications posted to a
// window, and the placement of the graph's video window.
//
// It decodes no video format. A file whose container it recognises (AVI, ASF/WMV, MPEG, MP4
// and QuickTime, Matroska/WebM, Ogg) renders; once the graph runs, the clip reports itself
// finished at once (an EC_COMPLETE notification), so a player's order, pictures and skipping
// still run. Any other file fails to render, as a still picture does.
//
// Objects are reference-counted: every pointer handed out carries a reference that the
// caller releases. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Window32.h"

namespace video
{
using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_ABORT = HRESULT(0x80004004u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT VFW_E_NOT_FOUND = HRESULT(0x80040216u);
constexpr HRESULT VFW_E_CANNOT_RENDER = HRESULT(0x80040218u);
constexpr HRESULT VFW_E_NOT_IN_GRAPH = HRESULT(0x8004025Fu);

constexpr bool Succeeded(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool Failed(HRESULT hr)
{
    return hr < 0;
}

// Notification codes.
constexpr long EC_COMPLETE = 1;

// Window styles the video window takes.
constexpr long WS_CHILD = 0x40000000;
constexpr long WS_CLIPSIBLINGS = 0x04000000;
constexpr long WS_CLIPCHILDREN = 0x02000000;

class Unknown
{
public:
    virtual unsigned long AddRef() = 0;
    // Frees the object with the last reference; returns the references left.
    virtual unsigned long Release() = 0;

protected:
    virtual ~Unknown() = default;
};

class IPin : public Unknown
{
public:
    virtual const std::u16string& GetId() const = 0;
};

class IBaseFilter : public Unknown
{
public:
    virtual const std::u16string& GetName() const = 0;
    // VFW_E_NOT_FOUND when the filter has no pin of that id.
    virtual HRESULT FindPin(std::u16string_view id, IPin** pin) = 0;
};

class IMediaControl;
class IMediaEventEx;
class IVideoWindow;

class IGraphBuilder : public Unknown
{
public:
    // Adds a source filter reading path (a system path); its one pin is "Output".
    // VFW_E_NOT_FOUND when the file cannot be opened.
    virtual HRESULT AddSourceFilter(std::u16string_view path, std::u16string_view filterName,
                                    IBaseFilter** filter) = 0;
    virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
    // The filters now in the graph, each with a reference for the caller.
    virtual HRESULT EnumFilters(std::vector<IBaseFilter*>& filters) = 0;
    // Builds the chain from the pin to a renderer. VFW_E_CANNOT_RENDER for a file that is
    // not a recognised clip.
    virtual HRESULT Render(IPin* pin) = 0;

    // The graph's other faces, each with a reference for the caller.
    virtual HRESULT GetMediaControl(IMediaControl** control) = 0;
    virtual HRESULT GetMediaEvent(IMediaEventEx** events) = 0;
    virtual HRESULT GetVideoWindow(IVideoWindow** window) = 0;
};

class IMediaControl : public Unknown
{
public:
    virtual HRESULT Run() = 0;
    // Stopping forgets the completion notices of the run that ends.
    virtual HRESULT Stop() = 0;
};

class IMediaEventEx : public Unknown
{
public:
    // The next notification; E_ABORT when none arrives within timeoutMs (0: do not wait).
    virtual HRESULT GetEvent(long& code, std::intptr_t& param1, std::intptr_t& param2, long timeoutMs) = 0;
    virtual HRESULT FreeEventParams(long code, std::intptr_t param1, std::intptr_t param2) = 0;
    // Posts message (wParam 0, lParam instance) to window whenever a notification is queued,
    // and once at once when some are already waiting. A null window stops it.
    virtual HRESULT SetNotifyWindow(win32::HWND window, win32::UINT message, std::intptr_t instance) = 0;
};

class IVideoWindow : public Unknown
{
public:
    virtual HRESULT put_Owner(win32::HWND owner) = 0;
    virtual HRESULT put_WindowStyle(long style) = 0;
    virtual HRESULT put_MessageDrain(win32::HWND drain) = 0;
    virtual HRESULT put_Visible(bool visible) = 0;
    virtual HRESULT SetWindowPosition(long left, long top, long width, long height) = 0;
    virtual HRESULT SetWindowForeground(bool focus) = 0;

    virtual win32::HWND get_Owner() const = 0;
    virtual bool get_Visible() const = 0;
};

// A new, empty filter graph.
HRESULT CreateFilterGraph(IGraphBuilder** graph);

// Whether the first bytes of a file mark a container the graph renders.
bool IsClipContainer(const unsigned char* head, std::size_t size);
} // namespace video
