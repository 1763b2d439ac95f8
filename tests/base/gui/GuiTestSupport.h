#pragma once
// A test host for the GUI: a fake host (handlers, clock, pointer, held keys, dispatch level,
// cursors) answering a fake application's screen size and folders and the renderer parts
// the test gives, a recording renderer with a fixed-metric font, fake textures with their
// manager and transform pool, components that log their draws and a log of delivered GUI
// events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/gui/Container.h"
#include "base/gui/Controller.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/IGuiTransformPool.h"
#include "base/gui/Manager.h"
#include "base/utils/FileIndex.h"

namespace guitest
{
using Log = std::vector<std::string>;

// The application's side of the fake host: the screen size and the folders.
struct FakeApplication
{
    int32 width = 800;
    int32 height = 600;
    FileIndex menu{u"."};
    WStringList cast;
};

inline std::string Narrow(const WString& text);

class FakeHost final : public gui::GuiHost
{
public:
    struct Handler
    {
        std::string name;
        EventCallback* callback;
        int32 type, key, modifier;
        uint16 interval, level;
    };
    ~FakeHost() override
    {
        for (Handler& h : handlers)
            FreeCallback(h.callback);
    }
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override
    {
        handlers.push_back({std::string(name.begin(), name.end()), callback, type, key, modifier, interval, level});
        return true;
    }
    bool UnregisterCallback(int32, const String&) override { return true; }
    int32 GetScreenWidth() const override { return application ? application->width : 0; }
    int32 GetScreenHeight() const override { return application ? application->height : 0; }
    const FileIndex& GetMenuFolders() const override
    {
        return application ? application->menu : GuiHost::GetMenuFolders();
    }
    const WStringList& GetCastFolders() const override
    {
        return application ? application->cast : GuiHost::GetCastFolders();
    }
    WString GetInitDataPath() const override { return initDataPath; }
    gui::IGuiRenderer* GetRenderer() const override { return renderer; }
    gui::IGuiTextureManager* GetTextureManager() const override { return textures; }
    gui::IGuiTransformPool* GetTransformPool() const override { return transforms; }
    float GetTickLength() const override { return 0.02f; }
    float GetClockSeconds() const override { return clock; }
    void GetMousePosition(int32& x, int32& y) const override
    {
        x = mouseX;
        y = mouseY;
    }
    bool IsKeyHeld(int32 key) const override { return std::count(held.begin(), held.end(), key) > 0; }
    uint16 GetDispatchLevel() const override { return level; }
    void SetDispatchLevel(uint16 value) override { level = value; }
    bool IsReplaying() const override { return false; }
    void SetCursor(int32 number) override { cursors.push_back(number); }
    int32 PlayMessageSound(const WString& path) override
    {
        ReleaseMessageSound();
        sounds.push_back(Narrow(path));
        return sound = static_cast<int32>(sounds.size());
    }
    int32 GetMessageSound() const override { return sound; }
    void ReleaseMessageSound() override
    {
        if (sound)
            releasedSounds.push_back(sound);
        sound = 0;
    }

    // Null answers as without an application or a renderer.
    const FakeApplication* application = nullptr;
    gui::IGuiRenderer* renderer = nullptr;
    gui::IGuiTextureManager* textures = nullptr;
    gui::IGuiTransformPool* transforms = nullptr;
    std::vector<Handler> handlers;
    // Stands still unless the test moves it.
    float clock = 0.0f;
    WString initDataPath = u"init"; // where the object editor saves
    int32 mouseX = 0;
    int32 mouseY = 0;
    std::vector<int32> held;
    uint16 level = 0;
    std::vector<int32> cursors;
    std::vector<std::string> sounds;
    int32 sound = 0;
    std::vector<int32> releasedSounds;
};

inline std::string Narrow(const WString& text)
{
    return std::string(text.begin(), text.end());
}

inline std::string Describe(const gui::GuiColor& c)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g %g %g %g)", c.r, c.g, c.b, c.a);
    return buffer;
}

inline std::string Describe(const gui::GuiRect& r)
{
    return "(" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
        std::to_string(r.bottom) + ")";
}

// Records draws as text lines. Its font is fixed-metric: every character 10 pixels wide,
// every line 16 high, "\n" breaks lines.
class RecordingRenderer final : public gui::IGuiRenderer
{
public:
    static constexpr int32 kCharWidth = 10;
    static constexpr int32 kLineHeight = 16;

    explicit RecordingRenderer(Log& log) : m_log(log) {}
    void BeginPass() override { m_log.push_back("BeginPass"); }
    void EndPass() override { m_log.push_back("EndPass"); }
    void SetClipViewport(int32 x, int32 y, int32 w, int32 h) override
    {
        m_log.push_back("SetClipViewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                        " " + std::to_string(h));
        clip = gui::GuiRect{x, y, x + w, y + h};
        clipped = true;
    }
    void RestoreViewport() override
    {
        m_log.push_back("RestoreViewport");
        clipped = false;
    }
    bool GetClipViewport(gui::GuiRect& rect) const override
    {
        if (clipped)
            rect = clip;
        return clipped;
    }
    int32 CreateFont(const WString& face, uint32 size, bool italic) override
    {
        const std::string key = Narrow(face) + " " + std::to_string(size) + (italic ? " i" : "");
        auto it = std::find(fonts.begin(), fonts.end(), key);
        if (it == fonts.end())
            it = fonts.insert(fonts.end(), key);
        return static_cast<int32>(it - fonts.begin());
    }
    bool SelectFont(int32 index) override
    {
        if (index < 0 || index >= static_cast<int32>(fonts.size()))
            return false;
        current = index;
        return true;
    }
    int32 GetCurrentFont() const override { return current; }
    void DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment, const char16_t* text,
                  int32 length) override
    {
        m_log.push_back("text f" + std::to_string(current) + " " + Describe(rect) + " " + Describe(colour) + " " +
                        std::to_string(alignment) + " '" + Narrow(WString(text, static_cast<size_t>(length))) + "'");
    }
    void MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32) override
    {
        ++measures;
        int32 lines = length > 0 ? 1 : 0, longest = 0, run = 0;
        for (int32 i = 0; i < length; ++i)
        {
            if (text[i] == u'\n')
            {
                ++lines;
                run = 0;
                continue;
            }
            longest = std::max(longest, ++run);
        }
        rect.right = rect.left + longest * kCharWidth;
        rect.bottom = rect.top + lines * kLineHeight;
    }
    bool DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture, const gui::GuiColor& colour,
                          const gui::GuiColor& added, const gui::GuiRect* source) override;
    void DrawLineStrip(const gui::GuiPoint*, int32, const gui::GuiColor&, float) override {}
    void DrawRectangle(float, float, float, float, const gui::GuiColor&, float) override {}

    std::vector<std::string> fonts{"default 16"};
    int32 current = 0;
    int32 measures = 0;
    gui::GuiRect clip;
    bool clipped = false;

private:
    Log& m_log;
};

// A texture of a given size whose transforms write the corners they were given into the
// record's first row (and the source size into the second, 1 in m[3][3] for a cut-out).
// Texels left of transparentBelowX are fully transparent.
class FakeTexture final : public gui::IGuiTexture
{
public:
    FakeTexture(std::string n, int32 w, int32 h) : name(std::move(n)), width(w), height(h) {}
    void AddRef() override {}
    void Release() override {}
    void OnDeviceChange(bool) override {}
    bool IsValid() const override { return true; }
    bool HasName(const WString& other) const override { return Narrow(other) == name; }
    int32 GetWidth() const override { return width; }
    int32 GetHeight() const override { return height; }
    void ComputeRotatedTransform(gui::GuiTransform&, float, float, float, float, float, float, float) const override {}
    void ComputeSubRectTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1, float sw,
                                 float sh) const override
    {
        record = {};
        record.m[0][0] = x0, record.m[0][1] = y0, record.m[0][2] = x1, record.m[0][3] = y1;
        record.m[1][0] = sw, record.m[1][1] = sh, record.m[3][3] = 1.0f;
    }
    void ComputeStretchTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1) const override
    {
        record = {};
        record.m[0][0] = x0, record.m[0][1] = y0, record.m[0][2] = x1, record.m[0][3] = y1;
    }
    bool IsOpaqueAt(int32 x, int32 y) const override
    {
        probes.push_back({x, y});
        return x >= transparentBelowX;
    }
    bool HasOpaquePixel() const override { return true; }
    uint32 GetByteSize() const override { return static_cast<uint32>(width * height * 4); }

    std::string name;
    int32 width, height;
    int32 transparentBelowX = 0;
    mutable std::vector<std::pair<int32, int32>> probes;
};

inline bool RecordingRenderer::DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture,
                                                const gui::GuiColor& colour, const gui::GuiColor& added,
                                                const gui::GuiRect* source)
{
    const auto* fake = static_cast<FakeTexture*>(texture);
    char corners[96];
    std::snprintf(corners, sizeof corners, "[%g %g %g %g]", record.m[0][0], record.m[0][1], record.m[0][2],
                  record.m[0][3]);
    m_log.push_back("quad " + fake->name + " " + corners + " " + Describe(colour) + " + " + Describe(added) + " " +
                    (source ? Describe(*source) : std::string("whole")));
    return true;
}

// Textures by name; a file "loads" when its path is in files (its size 64 x 64).
class FakeTextureManager final : public gui::IGuiTextureManager
{
public:
    void ClearAll() override { textures.clear(); }
    gui::IGuiTexture* CreateColourTexture(int32 w, int32 h, const gui::GuiColor&) override
    {
        return Keep(std::make_unique<FakeTexture>("colour", w, h));
    }
    gui::IGuiTexture* CreateFromFile(const WString& fileName) override
    {
        loads.push_back(Narrow(fileName));
        if (std::find(files.begin(), files.end(), Narrow(fileName)) == files.end())
            return nullptr;
        return Keep(std::make_unique<FakeTexture>(Narrow(fileName), 64, 64));
    }
    gui::IGuiTexture* CreateEmpty() override { return Keep(std::make_unique<FakeTexture>("empty", 0, 0)); }
    gui::IGuiTexture* AddColourTexture(int32 w, int32 h, const gui::GuiColor& c) override
    {
        return CreateColourTexture(w, h, c);
    }
    gui::IGuiTexture* AddEmptyTexture() override { return CreateEmpty(); }
    gui::IGuiTexture* AddAttachedTexture(IDirect3DTexture9*) override
    {
        return Keep(std::make_unique<FakeTexture>("attached", 0, 0));
    }
    void AddNamedTexture(gui::IGuiTexture* texture) override { named.push_back(static_cast<FakeTexture*>(texture)); }
    gui::IGuiTexture* FindTexture(const WString& name) const override
    {
        for (FakeTexture* texture : named)
            if (texture->HasName(name))
                return texture;
        return nullptr;
    }
    void ReleaseTexture(gui::IGuiTexture* texture) override { released.push_back(texture); }
    void NotifyDevice(bool) override {}
    uint32 GetByteSize() const override { return 0; }

    FakeTexture* Keep(std::unique_ptr<FakeTexture> texture)
    {
        textures.push_back(std::move(texture));
        return textures.back().get();
    }
    std::vector<std::string> files;
    std::vector<std::string> loads;
    std::vector<FakeTexture*> named;
    std::vector<gui::IGuiTexture*> released;
    std::vector<std::unique_ptr<FakeTexture>> textures;
};

class FakeTransformPool final : public gui::IGuiTransformPool
{
public:
    gui::GuiTransform* Next() override { return &records.emplace_back(); }
    std::deque<gui::GuiTransform> records;
};

// A plain component that logs its draws and its destruction.
class Probe : public gui::Component
{
public:
    Probe(gui::Container* parent, std::string label, Log* log) : Component(parent, 100), m_label(std::move(label)), m_pLog(log) {}
    ~Probe() override
    {
        if (m_pLog)
            m_pLog->push_back("~" + m_label);
    }
    void Draw() override
    {
        if (m_pLog)
            m_pLog->push_back("draw " + m_label);
    }

private:
    std::string m_label;
    Log* m_pLog;
};

// Records delivered GUI events as "label event".
class EventLog
{
public:
    void Watch(gui::Component* component, const std::string& label, const std::vector<std::pair<int32, std::string>>& events)
    {
        for (const auto& [id, name] : events)
        {
            m_sinks.push_back(std::make_unique<Sink>(Sink{this, label + " " + name}));
            component->AddEventCallback(id, NewCallback<MethodCallback<Sink>>(m_sinks.back().get(), &Sink::Fire));
        }
    }
    // Every hover, press and key event.
    void WatchAll(gui::Component* component, const std::string& label)
    {
        Watch(component, label,
              {{gui::evtMouseEnter, "enter"},   {gui::evtMouseOver, "over"},     {gui::evtMouseLeave, "leave"},
               {gui::evtPressed, "pressed"},    {gui::evtReleased, "released"},  {gui::evtPressedMove, "pressedmove"},
               {gui::evtKeyDown, "keydown"},    {gui::evtKeyUp, "keyup"},        {gui::evtDoubleClick, "doubleclick"},
               {gui::evtOpen, "open"},          {gui::evtClose, "close"},        {gui::evtOpened, "opened"},
               {gui::evtClosed, "closed"}});
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(entries);
        return out;
    }
    std::vector<std::string> entries;

private:
    struct Sink
    {
        EventLog* log;
        std::string text;
        void Fire() { log->entries.push_back(text); }
    };
    std::vector<std::unique_ptr<Sink>> m_sinks;
};

// Installs the fakes and initialises the manager at the fake application's size.
class GuiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.application = &application;
        host.renderer = &renderer;
        host.textures = &textures;
        host.transforms = &transforms;
        gui::GuiHost::Install(&host);
        manager = GUIMANAGER();
        manager->Initialize(u"Verdana", application.width, application.height);
        // The console's look loads its textures at start-up; tests count their own loads.
        textures.loads.clear();
    }
    void TearDown() override
    {
        gui::Manager::Instance()->Destroy();
        gui::GuiHost::Install(nullptr);
    }
    // A parentless window under the manager with its own rectangle.
    gui::Container* Window(int32 x, int32 y, int32 w, int32 h)
    {
        auto* window = new gui::Container(manager, gui::Container::TYPE);
        window->SetPixelRect(x, y, w, h, true);
        return window;
    }
    gui::Component* Child(gui::Container* parent, int32 x, int32 y, int32 w, int32 h)
    {
        auto* child = new gui::Component(parent, 100);
        child->SetPixelRect(x, y, w, h, true);
        return child;
    }
    EventData Event(int32 type, int32 key = 0, int32 value = 0)
    {
        EventData event;
        event.type = type;
        event.key = key;
        event.value = value;
        return event;
    }
    bool MoveTo(int32 x, int32 y)
    {
        host.mouseX = x;
        host.mouseY = y;
        return manager->MouseMove(Event(evtMouseMove));
    }

    FakeApplication application;
    FakeHost host;
    Log drawLog;
    RecordingRenderer renderer{drawLog};
    FakeTextureManager textures;
    FakeTransformPool transforms;
    gui::Manager* manager = nullptr;
    EventLog events;
};
} // namespace guitest
