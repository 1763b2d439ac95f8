/*
 * Binds a visitor row's controls by name and fills its two bars and its money field from the
 * visitor's variables.
 */
#include "game/objectwindows/GuiVisitorListEntry.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "game/objects/FindVariable.h"

GuiVisitorListEntry::GuiVisitorListEntry(GuiObjectList* list)
    : GuiParkListEntry(u"visitorlistentry", list, u"GuiVisitorListEntry", u"Can't update empty visitor entry!")
{
}

// Fails at the first missing control, so FillObjectValues can use the bars and texts without
// testing them.
bool GuiVisitorListEntry::BuildEntryControls()
{
    if (!FindText(u"satisfaction", m_pSatisfactionText) || !FindText(u"credits", m_pCreditsText) ||
        !FindText(u"creditsvalue", m_pCreditsValue) || !FindSelected() ||
        !FindPicture(u"attractivenesslevelback", m_pAttractivenessBack) ||
        !FindBar(u"satisfactionbargreen", u"satisfactionbarred", m_pSatisfactionBar) ||
        !FindBar(u"attractivenesslevel_full", u"attractivenesslevel_empty", m_pLevelBar))
        return false;
    BringToFront(m_pAttractivenessBack);
    Deselect();
    return true;
}

void GuiVisitorListEntry::FillObjectValues(const GameObjectPtr& object)
{
    FillSatisfaction(m_pSatisfactionBar, *object);
    // Three levels fill the bar: level 2 gives about 0.67. A visitor without a level is shown as
    // level 1.
    const float level = static_cast<float>(FindValueOr<uint32>(*object, ATTRACTIVENESSLEVEL, 1u)) * 0.33333334f;
    m_pLevelBar->SetValue(level);
    // The second value is held to 0 to 1: level 4 gives about 1.33 above but 1.0 here.
    m_pLevelBar->m_fSecondValue = std::clamp(level, 0.0f, 1.0f);
    m_pLevelBar->UpdateBars();
    SetNumber(m_pCreditsValue, FindValueOr<int32>(*object, MONEY, 0));
}
