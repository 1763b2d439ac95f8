/*
 * Shows three kinds of the avatar's experience as rows of a label, a bar and a level number.
 * BuildControls ties each row to the layout's cells, Open registers a timer under a fixed handler
 * name, and Close removes it. Each tick reads the values afresh from the current user's avatar, so
 * the page keeps no copy and follows a change of avatar by itself.
 */
#include "game/hud/GuiAvatarStatusExperience.h"

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

GuiAvatarStatusExperience* GUIAVATARSTATUSEXPERIENCE()
{
    return GuiAvatarStatusExperience::Instance();
}

GuiAvatarStatusExperience::GuiAvatarStatusExperience()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarstatus_experience")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

GuiAvatarStatusExperience::~GuiAvatarStatusExperience()
{
    // A timer left behind would go on calling into a destroyed page.
    if (m_bRegistered)
        UnregisterStatusTimer(kUpdateHandler);
}

bool GuiAvatarStatusExperience::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiAvatarStatusExperience>;
    if (!InitButton(this, u"exitavatarstatus_experience", m_pExitButton,
                    NewCallback<Handler>(this, &GuiAvatarStatusExperience::Close), gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    // A build repeated after a failure starts without old rows.
    m_rows.clear();
    // The place on the page is the second argument and does not follow the need numbers: 427
    // stands in row 1 and 426 in row 2. The map is ordered by need, which affects only the order
    // of updating.
    AddExperienceRow(425, 0, "EXPERIENCELEVELEMERGENCY");
    AddExperienceRow(427, 1, "EXPERIENCELEVELCARE");
    AddExperienceRow(426, 2, "EXPERIENCELEVELTRAIN");
    return true;
}

// Finds the row's cells by prefix, column 0 and row number. If one is missing, the row is logged
// and left out while BuildControls still succeeds, so the page can open with fewer rows.
void GuiAvatarStatusExperience::AddExperienceRow(int32 need, int32 row, const char* levelKey)
{
    auto findText = [this, row](const char16_t* prefix)
    { return dynamic_cast<gui::Text*>(Find(StatusCellName(prefix, 0, row), gui::Text::TYPE, true, true)); };
    ExperienceRow entry;
    entry.label = findText(u"label_");
    entry.levelCaption = findText(u"levelcaption_");
    entry.levelValue = findText(u"levelvalue_");
    if (!entry.label || !entry.levelCaption || !entry.levelValue ||
        !(entry.bar = MakeStatusBar(this, 0, row)))
    {
        ErrorAt(u"GuiAvatarStatusExperience", __LINE__)->Debug(u"Experience entry not found!");
        return;
    }
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"need");
    entry.label->SetText(language->GetEntry(ToWide(NeedCodes::GetName(static_cast<NeedCode>(need)))).textual,
                         true);
    // The label had to be read before this, as the folder applies to all lookups that follow.
    language->SetFolder(u"avatarstatus_experience");
    entry.levelCaption->SetText(language->GetEntry(u"level").textual, true);
    entry.need = need;
    entry.levelKey = HashKey(String(levelKey));
    m_rows[need] = entry;
}

void GuiAvatarStatusExperience::Open()
{
    if (!m_bInitialised && (!IsDeferred() || !EnsureLoaded()))
        return;
    if (!m_bInitialised)
        return;
    m_bRegistered = RegisterStatusTimer(this, kUpdateHandler, &GuiAvatarStatusExperience::UpdateValues);
    Show();
}

void GuiAvatarStatusExperience::Close()
{
    // Done even if the page was never built or opened, because the frame's quest list tab calls
    // Close without asking.
    UnregisterStatusTimer(kUpdateHandler);
    m_bRegistered = false;
    if (m_bInitialised)
        Hide();
}

bool GuiAvatarStatusExperience::UpdateValues(const EventData&)
{
    for (const auto& [need, row] : m_rows)
        UpdateExperienceRow(row);
    return false;
}

void GuiAvatarStatusExperience::UpdateExperienceRow(const ExperienceRow& row)
{
    if (!row.bar || !row.levelValue || !UserManager::Exists())
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Without an avatar the row keeps what it showed last.
    if (!avatar)
        return;
    float value = 0.0f;
    FindSatisfaction(*avatar, row.need, value);
    ShowSatisfaction(row.bar, value);
    // The bar is already updated here; if the avatar lacks the level variable, only the number
    // stays as it was.
    if (const uint16* level = FindVariable<uint16>(*avatar, row.levelKey))
        row.levelValue->SetText(ToWString(static_cast<int32>(*level)), true);
}
