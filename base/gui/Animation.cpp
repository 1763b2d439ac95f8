/*
 * Loads numbered image files into a list of frames and steps through it as updates come in.
 * LoadFrames empties the list and calls AddFrame for each file it finds; Update moves the frame
 * index by counting ticks, and Draw shows the frame at that index. The picture's own texture is
 * set from the first frame loaded, and Draw shows nothing without it.
 */
#include "base/gui/Animation.h"

#include <cstdio>

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"

namespace gui
{
const int32 Animation::TYPE = NextComponentTypeId();

namespace
{
WString FolderWithSeparator(const WString& folder)
{
    if (!folder.empty() && folder.back() == u'\\')
        return folder;
    return folder + u"\\";
}
} // namespace

Animation::Animation() : Picture(nullptr, TYPE) {}

Animation::Animation(Container* parent) : Picture(parent, TYPE) {}

Animation::~Animation() = default;

// Number 7 of "fire" gives the stem "fire_0007"; a .png wins over a .tga, and the result leaves
// the folder out.
WString Animation::FrameFileName(const WString& folder, const WString& baseName, int32 number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%04d", static_cast<int>(number));
    const WString stem = baseName + WString(digits, digits + std::char_traits<char>::length(digits));
    const WString base = FolderWithSeparator(folder);
    for (const char16_t* extension : {u".png", u".tga"})
        if (FileExists(base + stem + extension))
            return stem + extension;
    return WString();
}

// Looks for frame 1 alone, since LoadFrames stops at the first gap.
bool Animation::FramesExist(const WString& folder, const WString& baseName)
{
    return !FrameFileName(folder, baseName, 1).empty();
}

void Animation::AddFrame(const WString& path)
{
    IGuiTextureManager* textures = GuiHost::Get()->GetTextureManager();
    if (!textures)
        return;
    // A texture the manager already has is shared; a new one is registered below so that the next
    // search finds it. A file that fails to load is skipped, so a frame's index need not be its
    // file number less one.
    IGuiTexture* texture = textures->FindTexture(path);
    if (!texture)
    {
        texture = textures->CreateFromFile(path);
        if (!texture)
            return;
        textures->AddNamedTexture(texture);
    }
    if (!GetTexture())
        SetTextureFrom(texture, 1.0f, 1.0f);
    m_frames.push_back(texture);
    ++m_iFrameCount;
}

void Animation::LoadFrames(const WString& baseName, const WString& folder)
{
    m_frames.clear();
    m_iFrameIndex = 0;
    m_iFrameCount = 0;
    // With no texture set, AddFrame takes the first new frame as the picture's own.
    SetTextureFrom(nullptr, 1.0f, 1.0f);
    const WString base = FolderWithSeparator(folder);
    for (int32 n = 1; n <= kMaxFrames; ++n)
    {
        const WString file = FrameFileName(folder, baseName, n);
        if (file.empty())
            break;
        AddFrame(base + file);
    }
}

Component* Animation::Find(const WString& name, int32 typeId, bool create, bool report)
{
    if ((typeId == TYPE || typeId == Picture::TYPE) && name == m_sName)
        return this;
    // Nothing is created here: the flag only turns a miss into an error in the log.
    if (create)
    {
        ErrorLog* error = ERRORLOG();
        if (report)
            error->At(u"Source\\Animation", 198);
        else
            error->AtLine(198);
        error->ErrorFormat(u"Gui problem. Could not get #", name);
    }
    return nullptr;
}

void Animation::Update()
{
    UpdateControllers();
    if (!m_bPlaying)
        return;
    if (++m_iTickCounter < m_iTicksPerFrame)
        return;
    m_iTickCounter = 0;
    // With 4 ticks per frame and 3 frames a run takes 12 updates. A run without looping ends at
    // the wrap, so it rests on frame 0.
    if (++m_iFrameIndex < m_iFrameCount)
        return;
    m_iFrameIndex = 0;
    if (!m_bLoop)
        m_bPlaying = false;
}

void Animation::Draw()
{
    if (!m_bVisible || m_frames.empty() || !GetTexture() || !GetTransform())
        return;
    // The index is public, so a value set from outside is checked before it is used.
    if (m_iFrameIndex < 0 || m_iFrameIndex >= static_cast<int32>(m_frames.size()))
        return;
    // The blending is the one every GUI quad has; the rest are the picture's parameters.
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
        renderer->DrawTexturedQuad(*GetTransform(), m_frames[static_cast<size_t>(m_iFrameIndex)],
                                   m_kEffectiveTint, m_kEffectiveOffset, GetTextureRect());
}
} // namespace gui
