/*
 * Loads numbered textures through the graphic data registry and picks the current one from the
 * game time. Initialize must run before Update finds any frames, and Clear returns the loads by
 * rebuilding the names from the indices.
 */
#include "base/graphics/CausticsFlipBook.h"

#include <cstdio>

#include "base/ai/AITime.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
const char16_t kCausticsFolder[] = u"environment";

WString CausticsFrameName(int32 index)
{
    char name[16];
    std::snprintf(name, sizeof name, "caust%02d", index);
    return ToWide(name);
}
} // namespace

CausticsFlipBook::~CausticsFlipBook()
{
    Clear();
}

bool CausticsFlipBook::Initialize(int32 count, float loops)
{
    Clear();
    // Update reports only a change away from this frame, so frame 0 itself is not announced after
    // loading.
    m_uCurrentFrame = 0;
    m_fLoopsPerTimeUnit = loops;
    for (int32 i = 0; i < count; ++i)
    {
        const WString name = CausticsFrameName(i);
        NiRefPtr<NiSourceTexture> texture = GRAPHICDATA()->AcquireTexture(kCausticsFolder, name);
        if (!texture)
        {
            ErrorAt(u"Source\\CausticsFlipBook", 57)->ErrorFormat(u"Failed to load texture #.", name);
            return false;
        }
        m_Textures.push_back(texture);
    }
    return true;
}

void CausticsFlipBook::Clear()
{
    // Each frame holds one load of its entry; at teardown the registry may be gone first.
    const bool registry = GraphicData::Exists();
    // Initialize stops at the first failure, so the series has no gaps and index i always yields
    // the name its texture was loaded under.
    for (std::size_t i = 0; i < m_Textures.size(); ++i)
        if (registry)
            GRAPHICDATA()->UnloadResource(kCausticsFolder, CausticsFrameName(static_cast<int32>(i)), false);
    m_Textures.clear();
}

bool CausticsFlipBook::Update()
{
    const auto frames = static_cast<uint32>(m_Textures.size());
    if (frames == 0)
        return false;
    // The game time as the graphics system takes it, in float seconds.
    const float time = static_cast<float>(AITIME()->GetCount()) * GraphicSecondsPerTick();
    // Frames played since time 0: at 3 seconds, 32 frames and 0.5 loops per second this is 48, and
    // the remainder by 32 shows frame 16.
    const auto played = static_cast<int64>(static_cast<double>(time) * frames * static_cast<double>(m_fLoopsPerTimeUnit));
    const uint32 frame = static_cast<uint32>(played) % frames;
    if (frame == m_uCurrentFrame)
        return false;
    m_uCurrentFrame = frame;
    return true;
}

NiSourceTexture* CausticsFlipBook::GetCurrentTexture() const
{
    return m_Textures.empty() ? nullptr : m_Textures[m_uCurrentFrame % m_Textures.size()].Get();
}

CausticsFlipBook* CAUSTICSFLIPBOOK()
{
    return CausticsFlipBook::Instance();
}
