/*
 * Binds the controls of one quest row to its layout, fills them from the quest system and passes
 * clicks on to the list and the quest info window. The quest is looked up by id on each refresh
 * and click, so a row can outlast its quest and then keeps its last contents. BuildControls has to
 * succeed first, since UpdateValues and ShowTwoLineLayout return at once until it has set
 * m_bInitialised. UpdateValues is the one path that brings text, progress, marker and reward up to
 * date together.
 */
#include "game/hud/GuiAvatarStatusQuestlistEntry.h"

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiDebugBtn.h"
#include "game/hud/HudHost.h"

namespace
{
// Without a quest system the result is an empty pointer, so callers need only one test before
// using the quest.
QuestPtr FindQuest(uint32 id)
{
    return QuestSystem::Exists() ? QUESTSYSTEM()->GetQuest(id) : QuestPtr();
}

void ReportMissingQuest(uint32 id)
{
    ErrorAt(u"GuiAvatarStatusQuestlistEntry", __LINE__)->ConsoleFormat(u"Quest with id # doesn't exist!", id);
}

// Found with creation and report; the part keeps its pixel size when the row is resized.
template <class T> bool FindRowPart(gui::Container* row, const WString& name, T*& out)
{
    // The cast turns a part of another class into null, which fails the build like a missing part
    // does.
    out = dynamic_cast<T*>(row->Find(name, T::TYPE, true, true));
    if (!out)
        return false;
    out->m_bRelativeSizeRules = false;
    return true;
}

void SetRowText(gui::Text* text, const WString& value)
{
    if (text)
        text->SetText(value, true);
}
} // namespace

GuiAvatarStatusQuestlistEntry::GuiAvatarStatusQuestlistEntry(uint32 questId, uint32 objectiveIndex)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"objectivelistentry"),
      m_uQuestId(questId), m_uObjectiveIndex(objectiveIndex)
{
}

// Stops at the first missing part and leaves m_bInitialised false, so a later call starts again
// from the top. The order of the BringToFront calls sets the stacking: each part raised lies over
// those raised before it.
bool GuiAvatarStatusQuestlistEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!FindRowPart(this, u"questtext", m_pText))
        return false;
    BringToFront(m_pText);
    // These two are not raised, so the texts and markers brought to the front lie over them.
    if (!FindRowPart(this, u"objectivelistentry", m_pBackground) ||
        !FindRowPart(this, u"listentryback_status", m_pStatusBack))
        return false;
    m_pStatusBack->SetVisible(false);
    if (!FindRowPart(this, u"questicon", m_pQuestIcon))
        return false;
    BringToFront(m_pQuestIcon);
    if (!FindRowPart(this, u"selecteditem", m_pSelected))
        return false;
    BringToFront(m_pSelected);
    if (!FindRowPart(this, u"questtext_2lines", m_pText2Lines))
        return false;
    m_pText2Lines->SetVisible(false);
    BringToFront(m_pText2Lines);
    if (!FindRowPart(this, u"status", m_pStatus))
        return false;
    BringToFront(m_pStatus);
    if (!FindRowPart(this, u"value", m_pValue))
        return false;
    BringToFront(m_pValue);
    if (!FindRowPart(this, u"solved", m_pSolved) || !FindRowPart(this, u"unsolved", m_pUnsolved) ||
        !FindRowPart(this, u"selecteditem", m_pSelected))
        return false;
    m_pSolved->SetVisible(false);
    m_pSelected->SetVisible(false);

    using Handler = MethodCallback<GuiAvatarStatusQuestlistEntry>;
    if (!InitButton(this, u"readmore", m_pReadMore,
                    NewCallback<Handler>(this, &GuiAvatarStatusQuestlistEntry::OnReadMore), gui::evtClicked,
                    false) ||
        !m_pReadMore)
        return false;
    m_pReadMore->SetVisible(true);
    BringToFront(m_pReadMore);

    // Laid exactly over the background and raised last, so the whole row takes the press and not
    // only its texts.
    m_pClickArea = new GuiDebugBtn(this);
    m_pClickArea->CopyRect(m_pBackground, true);
    // Press and double click share one handler; a double click merely selects the same row again.
    m_pClickArea->AddEventCallback(gui::evtPressed,
                                   NewCallback<Handler>(this, &GuiAvatarStatusQuestlistEntry::OnClicked));
    m_pClickArea->AddEventCallback(gui::evtDoubleClick,
                                   NewCallback<Handler>(this, &GuiAvatarStatusQuestlistEntry::OnClicked));
    m_pClickArea->m_bRelativeSizeRules = false;
    BringToFront(m_pClickArea);
    // Built before the texts are filled, so that the row's operations see their controls.
    m_bInitialised = true;
    ShowTwoLineLayout();
    UpdateValues();
    return true;
}

// Swaps the one-line text for the two-line one together with its status and value. UpdateValues
// calls it on each refresh, so the row always ends in this form.
void GuiAvatarStatusQuestlistEntry::ShowTwoLineLayout()
{
    if (!m_bInitialised)
        return;
    m_pText->SetVisible(false);
    m_pStatusBack->SetVisible(true);
    m_pText2Lines->SetVisible(true);
    m_pStatus->SetVisible(true);
    m_pValue->SetVisible(true);
}

void GuiAvatarStatusQuestlistEntry::ShowSelectionMarker(bool show)
{
    if (m_pSelected)
        m_pSelected->SetVisible(show);
}

// Refreshes the row in place. When the quest is gone it records that and returns before touching a
// control.
void GuiAvatarStatusQuestlistEntry::UpdateValues()
{
    if (!m_bInitialised)
        return;
    const QuestPtr quest = FindQuest(m_uQuestId);
    if (!quest)
    {
        ReportMissingQuest(m_uQuestId);
        return;
    }
    ShowTwoLineLayout();
    SetRowText(m_pText2Lines, GetObjectiveText());
    SetRowText(m_pValue, GetObjectiveValueText());
    LanguageImpl* language = LANGUAGE();
    // GetObjectiveText may have left the shared language object on the folder "quest", so the
    // row's own folder is set after that call and right before the entry is read.
    language->SetFolder(u"objectivelist");
    SetRowText(m_pStatus, language->GetEntry(u"status").textual);
    // An index past the end or an empty slot counts as unsolved: with two objectives, index 2
    // fails the test 2 < 2 and the unsolved marker shows.
    const bool solved = m_uObjectiveIndex < quest->m_Objectives.size() &&
                        quest->m_Objectives[m_uObjectiveIndex] &&
                        quest->m_Objectives[m_uObjectiveIndex]->GetFulfilled();
    m_pSolved->SetVisible(solved);
    m_pUnsolved->SetVisible(!solved);
    UpdateReward(quest->GetRewardName(), quest->GetRewardFolder());
}

// Needs both names; if either is empty, the icon and tooltip set earlier stay. A failed icon load
// keeps the old picture but still sets the new tooltip.
void GuiAvatarStatusQuestlistEntry::UpdateReward(const String& rewardName, const String& rewardFolder)
{
    if (rewardName.empty() || rewardFolder.empty())
        return;
    const WString name = ToWide(rewardName);
    const WString folder = ToWide(rewardFolder);
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    if (gui::IGuiTexture* icon = LoadGuiIcon(u"icon", folder, name, scaleU, scaleV))
    {
        // The picture keeps its own texture scale; the scale handed back by LoadGuiIcon is not
        // applied.
        m_pQuestIcon->SetTextureFrom(icon, m_pQuestIcon->m_fTextureScaleU, m_pQuestIcon->m_fTextureScaleV);
        m_pQuestIcon->SetTextureOffset(0.0f, 0.0f);
        m_pQuestIcon->OnLayoutChanged();
    }
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    const WString reward = language->GetEntry(name).textual;
    // The reward's name has to be read from its own folder before the switch to "global", where
    // the sentence around it is looked up.
    language->SetFolder(u"global");
    SetTooltip(GetTextWithParameter(language, u"reward", reward));
}

void GuiAvatarStatusQuestlistEntry::OnClicked()
{
    // A quest gone only skips the text and the target; the row is still selected below.
    if (const QuestPtr quest = FindQuest(m_uQuestId))
    {
        HudHost::Get()->ShowQuestText(quest->m_sText);
        if (m_uObjectiveIndex < quest->m_Objectives.size() && quest->m_Objectives[m_uObjectiveIndex])
            quest->m_Objectives[m_uObjectiveIndex]->ShowTarget();
    }
    // The marker is switched on after the list has taken the selection, so it ends up visible
    // whatever SelectEntry does to the markers.
    GUIAVATARSTATUSQUESTLIST()->SelectEntry(this);
    ShowSelectionMarker(true);
}

void GuiAvatarStatusQuestlistEntry::OnReadMore()
{
    ErrorAt(u"GuiAvatarStatusQuestlistEntry", __LINE__)->Console(u"ReadMore clicked!");
}

WString GuiAvatarStatusQuestlistEntry::GetObjectiveText() const
{
    const QuestPtr quest = FindQuest(m_uQuestId);
    if (!quest)
    {
        ReportMissingQuest(m_uQuestId);
        return WString();
    }
    WString text;
    if (m_uObjectiveIndex < quest->m_Objectives.size() && quest->m_Objectives[m_uObjectiveIndex])
        text = quest->m_Objectives[m_uObjectiveIndex]->GetText();
    if (!text.empty())
        return text;
    // This fallback changes the folder of the shared language object, so a caller has to set its
    // own folder before reading further entries.
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return language->GetEntry(quest->m_sName).textual;
}

// Gives an empty text for a missing quest, an index out of range or an empty slot, so the value
// control is cleared instead of keeping old progress.
WString GuiAvatarStatusQuestlistEntry::GetObjectiveValueText() const
{
    const QuestPtr quest = FindQuest(m_uQuestId);
    if (!quest)
    {
        ReportMissingQuest(m_uQuestId);
        return WString();
    }
    if (m_uObjectiveIndex < quest->m_Objectives.size() && quest->m_Objectives[m_uObjectiveIndex])
        return quest->m_Objectives[m_uObjectiveIndex]->GetProgressText();
    return WString();
}
