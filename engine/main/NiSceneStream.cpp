// The scene stream itself: its texts, its top-level objects, the background load's state,
// the registries of create functions and post-load callbacks, and version strings. Loading,
// linking and saving live in the NiSceneStream*.cpp files beside this one.
#include "engine/main/NiSceneStream.h"

#include <cstring>

#include "engine/main/NiEngineLock.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSceneStreamInternals.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiStringMap.h"
#include "engine/main/NiTextureNameMap.h"

namespace
{
// One set serves all streams. It exists only between CreateRegistries and DestroyRegistries;
// outside that span registering does nothing and lookups find nothing.
struct Registries
{
    NiTStringMap<NiSceneStream::CreateFunction> createFunctions{59, false};
    NiPtrArray<void> postLoadCallbacks{0, 3};
};

Registries* g_registries = nullptr;

// The array holds void pointers, so callbacks are stored in this form, and
// UnregisterPostLoadCallback must compare in the same form.
void* CallbackWord(NiSceneStream::PostLoadCallback callback)
{
    return reinterpret_cast<void*>(callback);
}
} // namespace

NiSceneStream::NiSceneStream()
    : m_kGroups(0, 1), m_pkTexts(new Texts), m_pkGraph(new LinkGraph), m_kObjects(0, 1024),
      m_kTopObjects(0, 1), m_kSaveIndices(37, true), m_spTextureNames(new NiTextureNameMap)
{
}

NiSceneStream::~NiSceneStream()
{
    // The graph and the texts are deleted last, so both still exist while the two clean-up calls
    // run.
    ResetLoadTables();
    RemoveAllObjects();
    delete m_pkGraph;
    delete m_pkTexts;
}

NiSearchPath& NiSceneStream::GetSearchPath()
{
    return m_pkTexts->searchPath;
}

const char* NiSceneStream::GetErrorText() const
{
    return m_pkTexts->errorText.c_str();
}

const char* NiSceneStream::GetFileName() const
{
    return m_pkTexts->fileName.c_str();
}

// --- top-level objects ----------------------------------------------------------------------

void NiSceneStream::AddTopLevelObject(NiObject* object)
{
    NiSceneStreamInternals::GrowToAppend(m_kTopObjects);
    m_kTopObjects.Add(object);
}

std::uint32_t NiSceneStream::GetTopLevelObjectCount() const
{
    return m_kTopObjects.GetEndIndex();
}

NiObject* NiSceneStream::GetTopLevelObject(std::uint32_t index) const
{
    return m_kTopObjects.GetAt(index);
}

void NiSceneStream::RemoveAllObjects()
{
    NiEngineLock lock;
    m_kTopObjects.RemoveAll();
}

// --- background loading -----------------------------------------------------------------------

void NiSceneStream::GetLoadProgress(float& readProgress, float& linkProgress) const
{
    // Zeroing first means that the early return reports no progress. The test for a zero object
    // count also prevents a division by zero below.
    readProgress = linkProgress = 0.0f;
    if (m_uiObjectsRead == 0xFFFFFFFFu || m_uiObjectCount == 0)
        return;
    readProgress = static_cast<float>(m_uiObjectsRead) / static_cast<float>(m_uiObjectCount);
    // Linking and post-linking each count up to the object count, hence the factor 2. With 10
    // objects, all linked and 5 post-linked, the result is 15 / 20 = 0.75.
    linkProgress = static_cast<float>(m_uiObjectsLinked + m_uiObjectsPostLinked) /
                   (2.0f * static_cast<float>(m_uiObjectCount));
}

int NiSceneStream::PollBackgroundLoad(float* readProgress, float* linkProgress)
{
    // No loading thread is ever started, so a running load has always ended.
    if (m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_ABORT_REQUESTED)
        m_iLoadState = LOAD_IDLE;
    // Both pointers are needed to get progress. When the answer is LOAD_IDLE the outputs keep what
    // the caller put in them, so they should be initialised beforehand.
    if ((m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_PAUSED) && readProgress && linkProgress)
        GetLoadProgress(*readProgress, *linkProgress);
    return m_iLoadState;
}

void NiSceneStream::SuspendBackgroundLoad()
{
    // Set whatever the state was before. PollBackgroundLoad leaves a paused load paused;
    // FinishBackgroundLoad takes it out of this state.
    m_iLoadState = LOAD_PAUSED;
}

std::uint8_t NiSceneStream::FinishBackgroundLoad()
{
    // The order of the two tests matters: a paused load first becomes running and then idle within
    // the same call. Reversed, it would be left running.
    if (m_iLoadState == LOAD_PAUSED)
        m_iLoadState = LOAD_RUNNING;
    if (m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_ABORT_REQUESTED)
        m_iLoadState = LOAD_IDLE;
    return m_ucLoadResult;
}

// --- registries -------------------------------------------------------------------------------

void NiSceneStream::CreateRegistries()
{
    // A repeated call keeps the existing registries and their entries.
    if (!g_registries)
        g_registries = new Registries;
}

void NiSceneStream::DestroyRegistries()
{
    delete g_registries;
    // The null pointer turns later registry calls into no-ops and lets CreateRegistries start
    // afresh. A second destroy merely deletes null.
    g_registries = nullptr;
}

void NiSceneStream::RegisterCreateFunction(const char* name, CreateFunction function)
{
    // A registration made before CreateRegistries is dropped without notice, so the registries
    // must be created first.
    if (g_registries && name && function)
        g_registries->createFunctions.SetAt(name, function);
}

void NiSceneStream::UnregisterCreateFunction(const char* name)
{
    if (g_registries)
        g_registries->createFunctions.RemoveAt(name);
}

NiObject* NiSceneStream::CreateObjectByName(const char* name)
{
    CreateFunction function = nullptr;
    // An unknown name, or a call while there are no registries, gives null, so callers must check
    // the result.
    if (!NiSceneStreamInternals::FindCreateFunction(name, function) || !function)
        return nullptr;
    return function();
}

void NiSceneStream::RegisterPostLoadCallback(PostLoadCallback callback)
{
    // There is no check for duplicates: a callback registered twice takes two slots.
    if (g_registries && callback)
        g_registries->postLoadCallbacks.AddFirstEmpty(CallbackWord(callback));
}

void NiSceneStream::UnregisterPostLoadCallback(PostLoadCallback callback)
{
    if (!g_registries)
        return;
    NiPtrArray<void>& callbacks = g_registries->postLoadCallbacks;
    for (std::uint32_t i = 0; i < callbacks.GetEndIndex(); ++i)
    {
        if (callbacks.GetAt(i) == CallbackWord(callback))
        {
            // Stops at the first match, so a callback registered twice needs two calls to be fully
            // removed.
            callbacks.RemoveAt(i);
            return;
        }
    }
}

bool NiSceneStreamInternals::FindCreateFunction(const char* name, NiSceneStream::CreateFunction& function)
{
    return g_registries && g_registries->createFunctions.GetAt(name, function);
}

const NiPtrArray<void>* NiSceneStreamInternals::PostLoadCallbacks()
{
    // Null while no registries exist; the caller has to test for it before looping.
    return g_registries ? &g_registries->postLoadCallbacks : nullptr;
}

std::uint32_t NiSceneStream::ParseVersionString(const char* text)
{
    if (!text || std::strlen(text) > 15)
        return 0;
    std::uint32_t parts[4] = {};
    int part = 0;
    bool digit = false;
    for (const char* c = text; *c; ++c)
    {
        if (*c == '.')
        {
            // A dot must follow a digit, which rejects ".1" and "1..2". The part index is checked
            // before it is used again, so a fourth dot cannot lead to a write past parts[3].
            if (!digit || ++part > 3)
                return 0;
            digit = false;
        }
        else if (*c >= '0' && *c <= '9')
        {
            parts[part] = parts[part] * 10 + static_cast<std::uint32_t>(*c - '0');
            // Testing after each digit keeps the value from ever overflowing: "256" fails on its
            // last digit, while "007" passes as 7.
            if (parts[part] > 255)
                return 0;
            digit = true;
        }
        else
        {
            return 0;
        }
    }
    // Catches the empty text and a trailing dot, as in "4.0.".
    if (!digit)
        return 0;
    // Parts not given stay 0, so "10.2" becomes MakeVersion(10, 2, 0, 0).
    return MakeVersion(parts[0], parts[1], parts[2], parts[3]);
}
