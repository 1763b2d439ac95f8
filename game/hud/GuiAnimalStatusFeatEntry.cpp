/*
 * Shows one feat of one animal as an icon, a bar and a click area that tells the feats page which
 * entry was picked. BuildControls has to succeed first, as setup, refresh and the selection marker
 * do nothing until then. SetupEntry needs m_uAnimalId and m_iNeed filled in; it picks the icon and
 * tooltips and ends in UpdateValues, which can be called alone later to refresh the bar. The
 * animal is looked up by id on each call and not held between calls.
 */
#include "game/hud/GuiAnimalStatusFeatEntry.h"

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"

namespace
{
// The entry's animal; one that is gone is recorded once per entry, as the page updates five times
// a second.
GameObjectPtr FeatEntryAnimal(uint32 id, bool& goneReported)
{
    GameObjectPtr animal = StatusObject(id);
    if (!animal)
    {
        if (!goneReported)
            ErrorAt(u"GuiAnimalStatusFeatEntry", __LINE__)->Debug(u"Can't update empty animal entry!");
        goneReported = true;
    }
    return animal;
}
} // namespace

GuiAnimalStatusFeatEntry::GuiAnimalStatusFeatEntry(gui::Container* parent)
    : gui::Container(parent, gui::Container::TYPE)
{
}

bool GuiAnimalStatusFeatEntry::BuildControls()
{
    if (m_bBuilt)
        return true;
    if (!gui::LoadContainer(this, u"animalstatus_feat_entry", true))
        return false;
    LANGUAGE()->SetFolder(u"animalstatus_feat_entry");
    const auto find = [this](const char16_t* name)
    { return dynamic_cast<gui::Picture*>(Find(name, gui::Picture::TYPE, true, true)); };
    if (!(m_pSelected = find(u"selectedfeat")) || !(m_pFeat = find(u"feat")) ||
        !(m_pGreen = find(u"bargreen")) || !(m_pRed = find(u"barred")))
        return false;
    // The bar takes its rectangle from the green picture, so the layout decides where it sits.
    m_pBar = new gui::LifeBar(this);
    m_pBar->CopyRect(m_pGreen, true);
    m_pBar->SetFirstBar(m_pGreen);
    m_pBar->SetSecondBar(m_pRed);
    m_pIcon = new gui::Picture(this, gui::Picture::TYPE);
    m_pClickArea = new gui::Button(this, gui::Button::TYPE);
    m_pClickArea->CopyRect(m_pFeat, true);
    // The click area covers the feat picture and has to lie above the icon to receive the clicks.
    BringToFront(m_pClickArea);
    using Handler = MethodCallback<GuiAnimalStatusFeatEntry>;
    // Both events lead to the same handler, so the page can be handed an entry that is already
    // selected.
    m_pClickArea->AddEventCallback(gui::evtPressed,
                                   NewCallback<Handler>(this, &GuiAnimalStatusFeatEntry::OnClicked));
    m_pClickArea->AddEventCallback(gui::evtDoubleClick,
                                   NewCallback<Handler>(this, &GuiAnimalStatusFeatEntry::OnClicked));
    // Set before HideSelection, which does nothing while the flag is false.
    m_bBuilt = true;
    HideSelection();
    return true;
}

void GuiAnimalStatusFeatEntry::SetupEntry()
{
    if (!m_bBuilt)
        return;
    const GameObjectPtr animal = FeatEntryAnimal(m_uAnimalId, m_bGoneReported);
    if (!animal)
        return;
    WString name = ToWide(NeedCodes::GetName(static_cast<NeedCode>(m_iNeed)));
    // Icon names carry "train": a need called "sit" gives "trainsit", while "trainsit" is used as
    // it is.
    if (name.find(u"train") == WString::npos)
        name = u"train" + name;
    m_sIconName = name;
    if (CreateIconPicture(m_pIcon, this, u"item\\train", name, m_pFeat, u"icon"))
        BringToFront(m_pClickArea);
    else
    {
        // The name only serves the log, and an animal without the variable is logged with an empty
        // one.
        const WString* objectName = FindVariable<WString>(*animal, HashKey(String("OBJECTNAME")));
        ErrorAt(u"GuiAnimalStatusFeatEntry", __LINE__)
            ->ConsoleFormat(u"Icon for Animallist (#) not found", objectName ? *objectName : WString());
        m_pIcon->SetVisible(false);
    }
    m_pClickArea->SetTooltip(GetName());
    if (m_pIcon->IsVisible())
        m_pIcon->SetTooltip(GetName());
    UpdateValues();
}

void GuiAnimalStatusFeatEntry::UpdateValues()
{
    if (!m_bBuilt)
        return;
    const GameObjectPtr animal = FeatEntryAnimal(m_uAnimalId, m_bGoneReported);
    if (!animal)
        return;
    // Stays zero if the lookup writes nothing, and the bar is then drawn for zero.
    float value = 0.0f;
    FindSatisfaction(*animal, m_iNeed, value);
    ShowSatisfaction(m_pBar, value);
}

void GuiAnimalStatusFeatEntry::HideSelection()
{
    if (m_bBuilt)
        m_pSelected->SetVisible(false);
}

void GuiAnimalStatusFeatEntry::ShowSelection()
{
    if (m_bBuilt)
        m_pSelected->SetVisible(true);
}

void GuiAnimalStatusFeatEntry::OnClicked()
{
    GUIANIMALSTATUSFEAT()->SelectFeatEntry(this);
}

// Switches the shared language object to the folder "need" and leaves it there, so a caller
// reading from another folder has to set that again afterwards.
WString GuiAnimalStatusFeatEntry::GetName() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"need");
    return language->GetEntry(ToWide(NeedCodes::GetName(static_cast<NeedCode>(m_iNeed)))).textual;
}

// Uses the same key as GetName, but asks with a context and takes the description field of the
// result.
WString GuiAnimalStatusFeatEntry::GetDescription() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"need");
    const WString context = u"description";
    return language->GetEntry(ToWide(NeedCodes::GetName(static_cast<NeedCode>(m_iNeed))), &context)
        .description;
}
