/*
 * Models a playback graph for video clips without decoding them: a source is judged by its first
 * bytes, a renderer is only recorded, and running a graph that holds a rendered clip queues its
 * completion at once. Callers add a source, find its pin, render that, run the graph and drain the
 * notifications. Filters and graphs are counted by hand from one reference; the graph owns one for
 * every filter in its list, and a renderer owns a further one on its source. The control, event
 * and window interfaces are faces of the one graph object and share its count and state.
 */
#include "platform/video/FilterGraph.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/win32/Win32.h"

namespace video
{
namespace
{
class SourceFilter;

// The one output pin of a source filter; it lives and dies with its filter.
class OutputPin : public IPin
{
public:
    explicit OutputPin(SourceFilter& filter) : m_filter(filter) {}

    // The pin has no count of its own: a reference to it counts on the filter, so a held pin keeps
    // both alive.
    unsigned long AddRef() override;
    unsigned long Release() override;
    const std::u16string& GetId() const override { return m_id; }

    SourceFilter& GetFilter() const { return m_filter; }

private:
    SourceFilter& m_filter;
    const std::u16string m_id = u"Output";
};

class Filter : public IBaseFilter
{
public:
    explicit Filter(std::u16string name) : m_name(std::move(name)) {}

    unsigned long AddRef() override { return ++m_refs; }
    unsigned long Release() override
    {
        // Copied first, because m_refs is gone once the object has deleted itself.
        const unsigned long left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    const std::u16string& GetName() const override { return m_name; }
    // The answer for filters without pins. The output is nulled so that a failed search leaves no
    // old pointer behind.
    HRESULT FindPin(std::u16string_view, IPin** pin) override
    {
        if (!pin)
            return E_POINTER;
        *pin = nullptr;
        return VFW_E_NOT_FOUND;
    }

private:
    // The first reference belongs to the creator; for a filter made by the graph it becomes the
    // list's.
    unsigned long m_refs = 1;
    std::u16string m_name;
};

class SourceFilter : public Filter
{
public:
    // The pin merely stores the reference to the filter, whose construction is still under way
    // here.
    SourceFilter(std::u16string name, bool clip) : Filter(std::move(name)), m_bClip(clip), m_pin(*this) {}

    HRESULT FindPin(std::u16string_view id, IPin** pin) override
    {
        if (!pin)
            return E_POINTER;
        *pin = nullptr;
        if (id != m_pin.GetId())
            return VFW_E_NOT_FOUND;
        // The caller gives this reference back through the pin's Release.
        m_pin.AddRef();
        *pin = &m_pin;
        return S_OK;
    }

    bool IsClip() const { return m_bClip; }

private:
    bool m_bClip;
    OutputPin m_pin;
};

// Defined down here because the call needs the complete SourceFilter.
unsigned long OutputPin::AddRef()
{
    return m_filter.AddRef();
}

unsigned long OutputPin::Release()
{
    return m_filter.Release();
}

// Stands for the decoder and renderer chain that Render builds behind a clip's pin.
class RendererFilter : public Filter
{
public:
    // Holds a reference, so that the clip's address cannot be taken by a later filter.
    explicit RendererFilter(SourceFilter* source) : Filter(u"Video Renderer"), m_pSource(source)
    {
        m_pSource->AddRef();
    }
    // This can delete the source, if the list and the callers have already let go of it.
    ~RendererFilter() override { m_pSource->Release(); }

    const SourceFilter* GetSource() const { return m_pSource; }

private:
    SourceFilter* m_pSource;
};

struct Notification
{
    long code;
    std::intptr_t param1;
    std::intptr_t param2;
};

class FilterGraph : public IGraphBuilder, public IMediaControl, public IMediaEventEx, public IVideoWindow
{
public:
    ~FilterGraph() override
    {
        // The order does not matter: a source listed before its renderer lives on through the
        // renderer's reference.
        for (IBaseFilter* filter : m_filters)
            filter->Release();
    }

    unsigned long AddRef() override { return ++m_refs; }
    unsigned long Release() override
    {
        const unsigned long left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    // --- building -------------------------------------------------------------------------
    HRESULT AddSourceFilter(std::u16string_view path, std::u16string_view filterName,
                            IBaseFilter** filter) override
    {
        if (!filter)
            return E_POINTER;
        *filter = nullptr;
        std::FILE* file = path.empty() ? nullptr : win32::OpenRegularFile(path);
        if (!file)
            return VFW_E_NOT_FOUND;
        unsigned char head[16] = {};
        // A shorter file just gives a smaller size, which the signature tests respect; the
        // furthest of them ends at byte 12, so 16 are enough.
        const std::size_t size = std::fread(head, 1, sizeof(head), file);
        std::fclose(file);

        // Without a filter name the path serves as the name.
        auto* source = new SourceFilter(std::u16string(filterName.empty() ? path : filterName),
                                        IsClipContainer(head, size));
        m_filters.push_back(source);
        // The list has the first reference and the caller gets this one, so the count is 2. With
        // no pin held, Render makes it 3 and RemoveFilter brings it back to 2.
        source->AddRef();
        *filter = source;
        return S_OK;
    }

    HRESULT RemoveFilter(IBaseFilter* filter) override
    {
        auto it = std::find(m_filters.begin(), m_filters.end(), filter);
        if (it == m_filters.end())
            return VFW_E_NOT_FOUND;
        // Erased before the release, which may delete the filter. A renderer of a removed source
        // stays in the list but no longer counts in HasRenderedClip.
        m_filters.erase(it);
        filter->Release();
        return S_OK;
    }

    HRESULT EnumFilters(std::vector<IBaseFilter*>& filters) override
    {
        // Overwrites what the caller's vector held; the caller then owes one Release for each
        // pointer in it.
        filters = m_filters;
        for (IBaseFilter* filter : filters)
            filter->AddRef();
        return S_OK;
    }

    HRESULT Render(IPin* pin) override
    {
        if (!pin)
            return E_POINTER;
        // The cast is unchecked: the pin has to be one that a SourceFilter handed out.
        SourceFilter& source = static_cast<OutputPin*>(pin)->GetFilter();
        // A held pin outlives its filter's removal from the graph, so membership is checked on
        // each call.
        if (!Contains(&source))
            return VFW_E_NOT_IN_GRAPH;
        if (!source.IsClip())
            return VFW_E_CANNOT_RENDER;
        // The list takes over the renderer's first reference.
        m_filters.push_back(new RendererFilter(&source));
        return S_OK;
    }

    HRESULT GetMediaControl(IMediaControl** control) override
    {
        return Hand(static_cast<IMediaControl*>(this), control);
    }
    HRESULT GetMediaEvent(IMediaEventEx** events) override
    {
        return Hand(static_cast<IMediaEventEx*>(this), events);
    }
    HRESULT GetVideoWindow(IVideoWindow** window) override
    {
        return Hand(static_cast<IVideoWindow*>(this), window);
    }

    // --- running ----------------------------------------------------------------------------
    HRESULT Run() override
    {
        // The flag stays set after the clip has completed, so another completion needs Stop before
        // the next Run.
        if (m_bRunning)
            return S_OK;
        m_bRunning = true;
        // Nothing is decoded: every rendered clip ends as soon as it starts.
        if (HasRenderedClip())
            Queue(Notification{EC_COMPLETE, S_OK, 0});
        return S_OK;
    }

    HRESULT Stop() override
    {
        m_bRunning = false;
        // Unread completions go, so that the next run is not taken for finished by an old one. A
        // message already posted remains, and its receiver may then get E_ABORT from GetEvent.
        std::erase_if(m_events, [](const Notification& n) { return n.code == EC_COMPLETE; });
        return S_OK;
    }

    // --- notifications ----------------------------------------------------------------------
    HRESULT GetEvent(long& code, std::intptr_t& param1, std::intptr_t& param2, long) override
    {
        // Nothing runs in the background, so waiting could not bring a notification.
        if (m_events.empty())
            return E_ABORT;
        // The outputs are written only past this point; on an empty queue they keep the caller's
        // values.
        const Notification next = m_events.front();
        m_events.pop_front();
        code = next.code;
        param1 = next.param1;
        param2 = next.param2;
        return S_OK;
    }

    // The parameters are plain numbers here and own nothing.
    HRESULT FreeEventParams(long, std::intptr_t, std::intptr_t) override { return S_OK; }

    HRESULT SetNotifyWindow(win32::HWND window, win32::UINT message, std::intptr_t instance) override
    {
        m_hNotifyWindow = window;
        m_uNotifyMessage = message;
        m_iNotifyInstance = instance;
        // Notifications queued earlier get one message between them, so the receiver should call
        // GetEvent until it answers E_ABORT.
        if (!m_events.empty())
            Notify();
        return S_OK;
    }

    // --- the video window -------------------------------------------------------------------
    HRESULT put_Owner(win32::HWND owner) override
    {
        m_hOwner = owner;
        return S_OK;
    }
    HRESULT put_WindowStyle(long style) override
    {
        m_lStyle = style;
        return S_OK;
    }
    HRESULT put_MessageDrain(win32::HWND drain) override
    {
        m_hDrain = drain;
        return S_OK;
    }
    HRESULT put_Visible(bool visible) override
    {
        m_bVisible = visible;
        return S_OK;
    }
    HRESULT SetWindowPosition(long left, long top, long width, long height) override
    {
        if (width < 0 || height < 0)
            return E_INVALIDARG;
        // Stored as edges, not as a size: left 10, top 20, width 640, height 480 become 10, 20,
        // 650, 500.
        m_position = win32::RECT{std::int32_t(left), std::int32_t(top), std::int32_t(left + width),
                                 std::int32_t(top + height)};
        return S_OK;
    }
    HRESULT SetWindowForeground(bool) override { return S_OK; }
    win32::HWND get_Owner() const override { return m_hOwner; }
    bool get_Visible() const override { return m_bVisible; }

private:
    // The caller's cast picks the face; its AddRef raises the graph's own count, so any face keeps
    // the whole graph alive and needs its own Release.
    template <class Face> static HRESULT Hand(Face* face, Face** out)
    {
        if (!out)
            return E_POINTER;
        face->AddRef();
        *out = face;
        return S_OK;
    }

    bool Contains(const IBaseFilter* filter) const
    {
        return std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end();
    }

    bool HasRenderedClip() const
    {
        // A renderer counts only while its source is listed too: add, render, remove the source,
        // and Run queues nothing.
        for (IBaseFilter* filter : m_filters)
            if (auto* renderer = dynamic_cast<RendererFilter*>(filter);
                renderer && Contains(renderer->GetSource()))
                return true;
        return false;
    }

    void Queue(const Notification& notification)
    {
        // Queued before the message is posted, so that the receiver finds it.
        m_events.push_back(notification);
        Notify();
    }

    void Notify()
    {
        // The message is only a signal with the caller's instance value; the notification itself
        // waits in the queue, also when no window is set.
        if (m_hNotifyWindow)
            win32::PostMessage(m_hNotifyWindow, m_uNotifyMessage, 0, m_iNotifyInstance);
    }

    unsigned long m_refs = 1;
    // Owns one reference per entry.
    std::vector<IBaseFilter*> m_filters;
    bool m_bRunning = false;
    std::deque<Notification> m_events;
    win32::HWND m_hNotifyWindow = nullptr;
    win32::UINT m_uNotifyMessage = 0;
    std::intptr_t m_iNotifyInstance = 0;
    win32::HWND m_hOwner = nullptr;
    win32::HWND m_hDrain = nullptr;
    long m_lStyle = 0;
    bool m_bVisible = false;
    win32::RECT m_position;
};

// Whether the text stands at the offset, within the bytes read: with 10 bytes, a four-letter tag
// at 8 would need 12 and fails before any comparison.
bool Tag(const unsigned char* head, std::size_t size, std::size_t at, const char* tag)
{
    const std::size_t length = std::strlen(tag);
    return size >= at + length && std::memcmp(head + at, tag, length) == 0;
}
} // namespace

// The caller receives the graph's first reference and ends it with Release.
HRESULT CreateFilterGraph(IGraphBuilder** graph)
{
    if (!graph)
        return E_POINTER;
    *graph = new FilterGraph();
    return S_OK;
}

bool IsClipContainer(const unsigned char* head, std::size_t size)
{
    static const unsigned char asf[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11};
    static const unsigned char matroska[] = {0x1A, 0x45, 0xDF, 0xA3};
    static const unsigned char mpegPack[] = {0x00, 0x00, 0x01, 0xBA};
    static const unsigned char mpegSequence[] = {0x00, 0x00, 0x01, 0xB3};
    const auto starts = [&](const unsigned char* bytes, std::size_t length)
    { return size >= length && std::memcmp(head, bytes, length) == 0; };
    // Has to come before the tests below, which read through head.
    if (!head)
        return false;
    // RIFF is shared by other kinds of file, so the form type at byte 8 must match as well. The
    // tags at byte 4 follow a four-byte box size, which may vary and is not looked at.
    return (Tag(head, size, 0, "RIFF") && Tag(head, size, 8, "AVI ")) || starts(asf, sizeof(asf)) ||
           starts(matroska, sizeof(matroska)) || starts(mpegPack, sizeof(mpegPack)) ||
           starts(mpegSequence, sizeof(mpegSequence)) || Tag(head, size, 4, "ftyp") ||
           Tag(head, size, 4, "moov") || Tag(head, size, 0, "OggS");
}
} // namespace video
