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

std::string Narrow(const WString& text);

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
    ~FakeHost() override;
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override;
    bool UnregisterCallback(int32, const String&) override { return true; }
    int32 GetScreenWidth() const override { return application ? application->width : 0; }
    int32 GetScreenHeight() const override { return application ? application->height : 0; }
    const FileIndex& GetMenuFolders() const override;
    const WStringList& GetCastFolders() const override;
    WString GetInitDataPath() const override { return initDataPath; }
    gui::IGuiRenderer* GetRenderer() const override { return renderer; }
    gui::IGuiTextureManager* GetTextureManager() const override { return textures; }
    gui::IGuiTransformPool* GetTransformPool() const override { return transforms; }
    float GetTickLength() const override { return 0.02f; }
    float GetClockSeconds() const override { return clock; }
    void GetMousePosition(int32& x, int32& y) const override;
    bool IsKeyHeld(int32 key) const override;
    uint16 GetDispatchLevel() const override { return level; }
    void SetDispatchLevel(uint16 value) override { level = value; }
    bool IsReplaying() const override { return false; }
    void SetCursor(int32 number) override;
    int32 PlayMessageSound(const WString& path) override;
    int32 GetMessageSound() const override { return sound; }
    void ReleaseMessageSound() override;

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

std::string Describe(const gui::GuiColor& c);
std::string Describe(const gui::GuiRect& r);

// Records draws as text lines. Its font is fixed-metric: every character 10 pixels wide,
// every line 16 high, "\n" breaks lines.
class RecordingRenderer final : public gui::IGuiRenderer
{
public:
    static constexpr int32 kCharWidth = 10;
    static constexpr int32 kLineHeight = 16;

    explicit RecordingRenderer(Log& log) : m_log(log) {}
    void BeginPass() override;
    void EndPass() override;
    void SetClipViewport(int32 x, int32 y, int32 w, int32 h) override;
    void RestoreViewport() override;
    bool GetClipViewport(gui::GuiRect& rect) const override;
    int32 CreateFont(const WString& face, uint32 size, bool italic) override;
    bool SelectFont(int32 index) override;
    int32 GetCurrentFont() const override { return current; }
    void DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment, const char16_t* text,
                  int32 length) override;
    void MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32) override;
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
    bool HasName(const WString& other) const override;
    int32 GetWidth() const override { return width; }
    int32 GetHeight() const override { return height; }
    void ComputeRotatedTransform(gui::GuiTransform&, float, float, float, float, float, float, float) const override {}
    void ComputeSubRectTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1, float sw,
                                 float sh) const override;
    void ComputeStretchTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1) const override;
    bool IsOpaqueAt(int32 x, int32 y) const override;
    bool HasOpaquePixel() const override { return true; }
    uint32 GetByteSize() const override { return static_cast<uint32>(width * height * 4); }

    std::string name;
    int32 width, height;
    int32 transparentBelowX = 0;
    mutable std::vector<std::pair<int32, int32>> probes;
};

// Textures by name; a file "loads" when its path is in files (its size 64 x 64).
class FakeTextureManager final : public gui::IGuiTextureManager
{
public:
    void ClearAll() override;
    gui::IGuiTexture* CreateColourTexture(int32 w, int32 h, const gui::GuiColor&) override;
    gui::IGuiTexture* CreateFromFile(const WString& fileName) override;
    gui::IGuiTexture* CreateEmpty() override;
    gui::IGuiTexture* AddColourTexture(int32 w, int32 h, const gui::GuiColor& c) override
    {
        return CreateColourTexture(w, h, c);
    }
    gui::IGuiTexture* AddEmptyTexture() override { return CreateEmpty(); }
    gui::IGuiTexture* AddAttachedTexture(IDirect3DTexture9*) override;
    void AddNamedTexture(gui::IGuiTexture* texture) override;
    gui::IGuiTexture* FindTexture(const WString& name) const override;
    void ReleaseTexture(gui::IGuiTexture* texture) override;
    void NotifyDevice(bool) override {}
    uint32 GetByteSize() const override { return 0; }

    FakeTexture* Keep(std::unique_ptr<FakeTexture> texture);
    std::vector<std::string> files;
    std::vector<std::string> loads;
    std::vector<FakeTexture*> named;
    std::vector<gui::IGuiTexture*> released;
    std::vector<std::unique_ptr<FakeTexture>> textures;
};

class FakeTransformPool final : public gui::IGuiTransformPool
{
public:
    gui::GuiTransform* Next() override;
    std::deque<gui::GuiTransform> records;
};

// A plain component that logs its draws and its destruction.
class Probe : public gui::Component
{
public:
    Probe(gui::Container* parent, std::string label, Log* log);
    ~Probe() override;
    void Draw() override;

private:
    std::string m_label;
    Log* m_pLog;
};

// Records delivered GUI events as "label event".
class EventLog
{
public:
    void Watch(gui::Component* component, const std::string& label,
               const std::vector<std::pair<int32, std::string>>& events);
    // Every hover, press and key event.
    void WatchAll(gui::Component* component, const std::string& label);
    std::vector<std::string> Take();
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
    void SetUp() override;
    void TearDown() override;
    // A parentless window under the manager with its own rectangle.
    gui::Container* Window(int32 x, int32 y, int32 w, int32 h);
    gui::Component* Child(gui::Container* parent, int32 x, int32 y, int32 w, int32 h);
    EventData Event(int32 type, int32 key = 0, int32 value = 0);
    bool MoveTo(int32 x, int32 y);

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
