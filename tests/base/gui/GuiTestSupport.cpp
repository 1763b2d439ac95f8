// The fakes' bodies, compiled once rather than in every test file that includes the header.
#include "tests/base/gui/GuiTestSupport.h"

namespace guitest
{
std::string Narrow(const WString& text)
{
    return std::string(text.begin(), text.end());
}

std::string Describe(const gui::GuiColor& c)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g %g %g %g)", c.r, c.g, c.b, c.a);
    return buffer;
}

std::string Describe(const gui::GuiRect& r)
{
    return "(" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
        std::to_string(r.bottom) + ")";
}

// --- FakeHost ------------------------------------------------------------------------------
FakeHost::~FakeHost()
{
    for (Handler& h : handlers)
        FreeCallback(h.callback);
}

bool FakeHost::RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                int32 modifier, uint16 interval, uint16 level)
{
    handlers.push_back({std::string(name.begin(), name.end()), callback, type, key, modifier, interval, level});
    return true;
}

const FileIndex& FakeHost::GetMenuFolders() const
{
    return application ? application->menu : GuiHost::GetMenuFolders();
}

const WStringList& FakeHost::GetCastFolders() const
{
    return application ? application->cast : GuiHost::GetCastFolders();
}

void FakeHost::GetMousePosition(int32& x, int32& y) const
{
    x = mouseX;
    y = mouseY;
}

bool FakeHost::IsKeyHeld(int32 key) const
{
    return std::count(held.begin(), held.end(), key) > 0;
}

void FakeHost::SetCursor(int32 number)
{
    cursors.push_back(number);
}

int32 FakeHost::PlayMessageSound(const WString& path)
{
    ReleaseMessageSound();
    sounds.push_back(Narrow(path));
    return sound = static_cast<int32>(sounds.size());
}

void FakeHost::ReleaseMessageSound()
{
    if (sound)
        releasedSounds.push_back(sound);
    sound = 0;
}

// --- RecordingRenderer ---------------------------------------------------------------------
void RecordingRenderer::BeginPass()
{
    m_log.push_back("BeginPass");
}

void RecordingRenderer::EndPass()
{
    m_log.push_back("EndPass");
}

void RecordingRenderer::SetClipViewport(int32 x, int32 y, int32 w, int32 h)
{
    m_log.push_back("SetClipViewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                    " " + std::to_string(h));
    clip = gui::GuiRect{x, y, x + w, y + h};
    clipped = true;
}

void RecordingRenderer::RestoreViewport()
{
    m_log.push_back("RestoreViewport");
    clipped = false;
}

bool RecordingRenderer::GetClipViewport(gui::GuiRect& rect) const
{
    if (clipped)
        rect = clip;
    return clipped;
}

int32 RecordingRenderer::CreateFont(const WString& face, uint32 size, bool italic)
{
    const std::string key = Narrow(face) + " " + std::to_string(size) + (italic ? " i" : "");
    auto it = std::find(fonts.begin(), fonts.end(), key);
    if (it == fonts.end())
        it = fonts.insert(fonts.end(), key);
    return static_cast<int32>(it - fonts.begin());
}

bool RecordingRenderer::SelectFont(int32 index)
{
    if (index < 0 || index >= static_cast<int32>(fonts.size()))
        return false;
    current = index;
    return true;
}

void RecordingRenderer::DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment,
                                 const char16_t* text, int32 length)
{
    m_log.push_back("text f" + std::to_string(current) + " " + Describe(rect) + " " + Describe(colour) + " " +
                    std::to_string(alignment) + " '" + Narrow(WString(text, static_cast<size_t>(length))) + "'");
}

void RecordingRenderer::MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32)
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

bool RecordingRenderer::DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture,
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

// --- FakeTexture ---------------------------------------------------------------------------
bool FakeTexture::HasName(const WString& other) const
{
    return Narrow(other) == name;
}

void FakeTexture::ComputeSubRectTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1,
                                          float sw, float sh) const
{
    record = {};
    record.m[0][0] = x0, record.m[0][1] = y0, record.m[0][2] = x1, record.m[0][3] = y1;
    record.m[1][0] = sw, record.m[1][1] = sh, record.m[3][3] = 1.0f;
}

void FakeTexture::ComputeStretchTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1) const
{
    record = {};
    record.m[0][0] = x0, record.m[0][1] = y0, record.m[0][2] = x1, record.m[0][3] = y1;
}

bool FakeTexture::IsOpaqueAt(int32 x, int32 y) const
{
    probes.push_back({x, y});
    return x >= transparentBelowX;
}

// --- FakeTextureManager --------------------------------------------------------------------
void FakeTextureManager::ClearAll()
{
    textures.clear();
}

gui::IGuiTexture* FakeTextureManager::CreateColourTexture(int32 w, int32 h, const gui::GuiColor&)
{
    return Keep(std::make_unique<FakeTexture>("colour", w, h));
}

gui::IGuiTexture* FakeTextureManager::CreateFromFile(const WString& fileName)
{
    loads.push_back(Narrow(fileName));
    if (std::find(files.begin(), files.end(), Narrow(fileName)) == files.end())
        return nullptr;
    return Keep(std::make_unique<FakeTexture>(Narrow(fileName), 64, 64));
}

gui::IGuiTexture* FakeTextureManager::CreateEmpty()
{
    return Keep(std::make_unique<FakeTexture>("empty", 0, 0));
}

gui::IGuiTexture* FakeTextureManager::AddAttachedTexture(IDirect3DTexture9*)
{
    return Keep(std::make_unique<FakeTexture>("attached", 0, 0));
}

void FakeTextureManager::AddNamedTexture(gui::IGuiTexture* texture)
{
    named.push_back(static_cast<FakeTexture*>(texture));
}

gui::IGuiTexture* FakeTextureManager::FindTexture(const WString& name) const
{
    for (FakeTexture* texture : named)
        if (texture->HasName(name))
            return texture;
    return nullptr;
}

void FakeTextureManager::ReleaseTexture(gui::IGuiTexture* texture)
{
    released.push_back(texture);
}

FakeTexture* FakeTextureManager::Keep(std::unique_ptr<FakeTexture> texture)
{
    textures.push_back(std::move(texture));
    return textures.back().get();
}

gui::GuiTransform* FakeTransformPool::Next()
{
    return &records.emplace_back();
}

// --- Probe, EventLog -----------------------------------------------------------------------
Probe::Probe(gui::Container* parent, std::string label, Log* log)
    : Component(parent, 100), m_label(std::move(label)), m_pLog(log)
{
}

Probe::~Probe()
{
    if (m_pLog)
        m_pLog->push_back("~" + m_label);
}

void Probe::Draw()
{
    if (m_pLog)
        m_pLog->push_back("draw " + m_label);
}

void EventLog::Watch(gui::Component* component, const std::string& label,
                     const std::vector<std::pair<int32, std::string>>& events)
{
    for (const auto& [id, name] : events)
    {
        m_sinks.push_back(std::make_unique<Sink>(Sink{this, label + " " + name}));
        component->AddEventCallback(id, NewCallback<MethodCallback<Sink>>(m_sinks.back().get(), &Sink::Fire));
    }
}

void EventLog::WatchAll(gui::Component* component, const std::string& label)
{
    Watch(component, label,
          {{gui::evtMouseEnter, "enter"},   {gui::evtMouseOver, "over"},     {gui::evtMouseLeave, "leave"},
           {gui::evtPressed, "pressed"},    {gui::evtReleased, "released"},  {gui::evtPressedMove, "pressedmove"},
           {gui::evtKeyDown, "keydown"},    {gui::evtKeyUp, "keyup"},        {gui::evtDoubleClick, "doubleclick"},
           {gui::evtOpen, "open"},          {gui::evtClose, "close"},        {gui::evtOpened, "opened"},
           {gui::evtClosed, "closed"}});
}

std::vector<std::string> EventLog::Take()
{
    std::vector<std::string> out;
    out.swap(entries);
    return out;
}

// --- GuiFixture ----------------------------------------------------------------------------
void GuiFixture::SetUp()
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

void GuiFixture::TearDown()
{
    gui::Manager::Instance()->Destroy();
    gui::GuiHost::Install(nullptr);
}

gui::Container* GuiFixture::Window(int32 x, int32 y, int32 w, int32 h)
{
    auto* window = new gui::Container(manager, gui::Container::TYPE);
    window->SetPixelRect(x, y, w, h, true);
    return window;
}

gui::Component* GuiFixture::Child(gui::Container* parent, int32 x, int32 y, int32 w, int32 h)
{
    auto* child = new gui::Component(parent, 100);
    child->SetPixelRect(x, y, w, h, true);
    return child;
}

EventData GuiFixture::Event(int32 type, int32 key, int32 value)
{
    EventData event;
    event.type = type;
    event.key = key;
    event.value = value;
    return event;
}

bool GuiFixture::MoveTo(int32 x, int32 y)
{
    host.mouseX = x;
    host.mouseY = y;
    return manager->MouseMove(Event(evtMouseMove));
}
} // namespace guitest
