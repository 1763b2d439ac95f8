/*
 * Waits for a named GUI container to be opened or closed. The same class describes the change as
 * an event and the state waited for, and Check compares the two. Load and Save must use the same
 * two keys, or a saved objective could not be read back.
 */
#include "game/objectives/GuiContainerState.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/AppObjectObjective.h"

GuiContainerState::GuiContainerState(const String& containerName, bool open)
    : Objective(kObjGuiContainerState), m_sContainerName(containerName), m_bContainerOpen(open)
{
}

GuiContainerState::~GuiContainerState() = default;

bool GuiContainerState::Check(const Objective& event)
{
    const auto* change = dynamic_cast<const GuiContainerState*>(&event);
    // Name and state must both match: waiting for a container to open ignores its closing. Once
    // matched, the flag is not reset here by a later change.
    if (!change || change->m_sContainerName != m_sContainerName || change->m_bContainerOpen != m_bContainerOpen)
        return false;
    m_bFullfilled = true;
    return true;
}

bool GuiContainerState::Load(XMLFile* reader)
{
    if (!reader)
        return false;
    // The common data is read before the objective's own values, and Save writes in the same
    // order.
    if (!LoadCommon(reader))
        return AppObjectObjective::Fail(u"GuiContainerState", __LINE__, u"Could not load basic objective data");
    if (!reader->Read("containername", &m_sContainerName))
        return AppObjectObjective::Fail(u"GuiContainerState", __LINE__, u"Could not load container name");
    return reader->Read("containeropen", &m_bContainerOpen);
}

bool GuiContainerState::Save(XMLFile* writer) const
{
    if (!SaveCommon(writer))
        return AppObjectObjective::Fail(u"GuiContainerState", __LINE__, u"Could not save basic objective data");
    // The second value is written only if the first write succeeded, and either failure makes the
    // save return false.
    return XML::Write<String>("containername", *writer, m_sContainerName) &&
           XML::Write<bool>("containeropen", *writer, m_bContainerOpen);
}

WString GuiContainerState::GetText() const
{
    return AppObjectObjective::GetPlainText(*this);
}
