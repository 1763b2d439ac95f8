/*
 * Gives objectives their default answers and their common load and save steps. Load and Save
 * handle the shared tags first and go on to the class's own parameters only if that succeeded. The
 * fulfilment flag is restored by LoadCommon and reported by IsFulfilled until a derived class
 * computes its own.
 */
#include "base/QuestSystem/Objective.h"

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

namespace
{
// Shared by every objective, so names stay unique across classes and quests.
uint32 s_uUniqueNameCounter = 0;

bool ObjectiveSaveFailed(const char16_t* text)
{
    ErrorAt(u"Objective", __LINE__)->Console(text);
    return false;
}
} // namespace

Objective::Objective(int32 type) : m_sTextFolder(u"quest"), m_iType(type), m_iSubType(type) {}

Objective::~Objective() = default;

bool Objective::IsFulfilled()
{
    return m_bFullfilled;
}

bool Objective::GetFulfilled() const
{
    return m_bFullfilled;
}

WString Objective::GetProgressText() const
{
    return WString();
}

float Objective::GetProgress(int64& /*current*/, int64& /*target*/) const
{
    return 0.0f;
}

float Objective::GetProgressValue() const
{
    return 0.0f;
}

uint32 Objective::GetTargetObject() const
{
    return 0;
}

bool Objective::GetIcon(WString& /*icon*/, WString& /*iconFolder*/) const
{
    return false;
}

void Objective::ShowTarget() {}

ObjectiveCheckCallback* Objective::CreateCheckCallback()
{
    // Check is virtual, so the callback reaches the derived class's version. It is bound to this
    // object and must not be called once the objective is deleted.
    return NewCallback<MethodCallback1Param<Objective, bool, const Objective&>>(this, &Objective::Check);
}

bool Objective::Load(XMLFile* reader)
{
    // LoadCommon tests the reader for null, and the short circuit keeps the dereference from
    // running when it fails.
    return LoadCommon(reader) && LoadParameters(*reader);
}

bool Objective::LoadCommon(XMLFile* reader)
{
    if (!reader)
        return false;
    bool fulfilled = false;
    if (reader->Read("fullfilled", &fulfilled, true))
        m_bFullfilled = fulfilled;
    String text;
    // A missing text empties the key, while a missing "fullfilled" above keeps the current flag.
    m_sText = reader->Read("text", &text, true) ? ToWide(text) : WString();
    return true;
}

bool Objective::Save(XMLFile* writer) const
{
    return SaveCommon(writer) && SaveParameters(*writer);
}

bool Objective::SaveCommon(XMLFile* writer) const
{
    if (!writer)
        return false;
    // The day and month classes are dispatched as such but saved as what they are.
    const int32 code = m_iType == kObjDayChange || m_iType == kObjMonthChange ? m_iSubType : m_iType;
    if (!XML::Write<String>("type", *writer, GetObjectiveName(code)))
        return ObjectiveSaveFailed(u"Could not save objective type");
    if (!XML::Write<bool>("fullfilled", *writer, m_bFullfilled))
        return ObjectiveSaveFailed(u"Could not save objective m_bFullfilled");
    return true;
}

WString Objective::GetText() const
{
    return m_sText;
}

void Objective::OnCreated(XMLFile& /*reader*/) {}

bool Objective::LoadParameters(XMLFile& /*reader*/)
{
    return true;
}

bool Objective::SaveParameters(XMLFile& /*writer*/) const
{
    return true;
}

String Objective::GetUniqueName(const String& key)
{
    const auto found = m_UniqueNames.find(key);
    if (found != m_UniqueNames.end())
        return found->second;
    // With the counter at 6, the key "tick" becomes "tick7"; asking again for "tick" returns the
    // stored name and leaves the counter alone.
    const std::string number = std::to_string(++s_uUniqueNameCounter);
    String name = key + String(number.begin(), number.end());
    m_UniqueNames.emplace(key, name);
    return name;
}
