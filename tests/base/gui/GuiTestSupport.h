#pragma once
// A test host for the GUI: a fake application (screen size), a fake host (handlers,
// pointer, held keys, dispatch level, cursors), a recording renderer, components that
// log their draws and a log of delivered GUI events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/gui/Container.h"
#include "base/gui/Controller.h"
#include "base/gui/GuiIds.h"
#include "base/gui/GuiInterfaces.h"
#include "base/gui/IGuiApplication.h"
#include "base/gui/IGuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/utils/FileIndex.h"

namespace guitest
{
using Log = std::vector<std::string>;

class FakeApplication final : public gui::IGuiApplication
{
public:
    int32 GetScreenWidth() const override { return width; }
    int32 GetScreenHeight() const override { return height; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }
    int32 width = 800;
    int32 height = 600;

private:
    FileIndex m_menu{u"."};
    WStringList m_cast;
};

class FakeHost final : public gui::IGuiHost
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
    float GetTickLength() const override { return 0.02f; }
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

    std::vector<Handler> handlers;
    int32 mouseX = 0;
    int32 mouseY = 0;
    std::vector<int32> held;
    uint16 level = 0;
    std::vector<int32> cursors;
};

class RecordingRenderer final : public gui::IGuiRenderer
{
public:
    explicit RecordingRenderer(Log& log) : m_log(log) {}
    void BeginPass() override { m_log.push_back("BeginPass"); }
    void EndPass() override { m_log.push_back("EndPass"); }
    void SetClipViewport(int32, int32, int32, int32) override { m_log.push_back("SetClipViewport"); }
    void RestoreViewport() override { m_log.push_back("RestoreViewport"); }
    int32 CreateFont(const WString&, uint32, bool) override { return 0; }
    bool SelectFont(int32) override { return true; }
    int32 GetCurrentFont() const override { return 0; }
    void DrawText(const gui::GuiRect&, const gui::GuiColor&, uint32, const char16_t*, int32) override {}
    void MeasureText(gui::GuiRect&, const char16_t*, int32, uint32) override {}
    bool DrawTexturedQuad(const gui::GuiTransform&, gui::IGuiTexture*, const gui::GuiColor&, const gui::GuiColor&,
                          const gui::GuiRect*) override
    {
        return true;
    }
    void DrawLineStrip(const gui::GuiPoint*, int32, const gui::GuiColor&, float) override {}
    void DrawRectangle(float, float, float, float, const gui::GuiColor&, float) override {}

private:
    Log& m_log;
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

// Installs the fakes and initialises the manager at 800 x 600.
class GuiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gui::SetGuiApplication(&application);
        gui::SetGuiHost(&host);
        gui::SetGuiRenderer(&renderer);
        manager = GUIMANAGER();
        manager->Initialize(u"Verdana", &application, 800, 600);
    }
    void TearDown() override
    {
        gui::Manager::Instance()->Destroy();
        gui::SetGuiRenderer(nullptr);
        gui::SetGuiHost(nullptr);
        gui::SetGuiApplication(nullptr);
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
    gui::Manager* manager = nullptr;
    EventLog events;
};
} // namespace guitest
