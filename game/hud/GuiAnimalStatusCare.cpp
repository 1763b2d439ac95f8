/*
 * Shows the selected animal's health text and a bar for each care need, refreshed by a timer.
 * BuildControls finds the controls and fills a map from need number to bar and label; Open
 * registers the timer and Close removes it. Each tick asks for the selected animal anew, so a
 * changed selection shows up without reopening the page.
 */
#include "game/hud/GuiAnimalStatusCare.h"

#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"

GuiAnimalStatusCare* GUIANIMALSTATUSCARE()
{
    return GuiAnimalStatusCare::Instance();
}

GuiAnimalStatusCare::GuiAnimalStatusCare()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"animalstatus_care")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

GuiAnimalStatusCare::~GuiAnimalStatusCare()
{
    // The timer was registered with this object, so it must not outlive it. The flag skips the
    // call when Close has already removed the handler.
    if (m_bRegistered)
        UnregisterStatusTimer(kUpdateHandler);
}

bool GuiAnimalStatusCare::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!InitButton(this, u"exitanimalstatuscare", m_pExitButton,
                    NewCallback<MethodCallback<GuiAnimalStatusCare>>(this, &GuiAnimalStatusCare::Close),
                    gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    m_pHealth = dynamic_cast<gui::Text*>(Find(u"health", gui::Text::TYPE, true, true));
    if (!m_pHealth)
        return false;
    m_pHealth->SetText(WString(), true);
    m_rows.clear();
    // The arguments are column, row and need, so the four bars form a grid of two by two.
    // UpdateValues treats 36 and 201 specially; 16 and 400 take the general lookup.
    AddCareRow(0, 0, 36);
    AddCareRow(1, 0, 16);
    AddCareRow(0, 1, 400);
    AddCareRow(1, 1, 201);
    SetTextColors(m_kTextColor, m_kTextShadowColor);
    return true;
}

void GuiAnimalStatusCare::AddCareRow(int32 column, int32 row, int32 need)
{
    auto* label =
        dynamic_cast<gui::Text*>(Find(StatusCellName(u"label_", column, row), gui::Text::TYPE, true, true));
    gui::LifeBar* bar = label ? MakeStatusBar(this, column, row) : nullptr;
    if (!bar)
    {
        // A missing label or bar is logged and its need left out of the map, but the page is still
        // built with the remaining rows.
        ErrorAt(u"GuiAnimalStatusCare", __LINE__)->Debug(u"Care entry not found!");
        return;
    }
    m_rows[need] = CareRow{bar, label, need};
}

void GuiAnimalStatusCare::Open()
{
    // A page whose layout is deferred is loaded on its first opening. If it isn't deferred or
    // loading fails, no timer is registered and nothing is shown.
    if (!m_bInitialised && (!IsDeferred() || !EnsureLoaded()))
        return;
    if (!m_bInitialised)
        return;
    m_bRegistered = RegisterStatusTimer(this, kUpdateHandler, &GuiAnimalStatusCare::UpdateValues);
    Show();
}

void GuiAnimalStatusCare::Close()
{
    // Removed before the check for initialisation, so that the timer ends even when there is no
    // window to hide.
    UnregisterStatusTimer(kUpdateHandler);
    m_bRegistered = false;
    if (m_bInitialised)
        Hide();
}

bool GuiAnimalStatusCare::UpdateValues(const EventData&)
{
    const GameObjectPtr animal = SelectedStatusAnimal();
    // Without a selection the bars and the health text keep what they last showed.
    if (!animal)
        return false;
    for (auto& [need, row] : m_rows)
    {
        if (!row.bar || !row.label)
            continue;
        float value = 0.0f;
        // Food and care come from AnimalAIController's own functions; the other needs are looked
        // up on the animal, and that lookup can fail.
        if (need == 36)
            value = AnimalAIController::GetFoodSatisfaction(animal);
        else if (need == 201)
            value = AnimalAIController::GetCareSatisfaction(animal);
        else if (!FindSatisfaction(*animal, need, value))
        {
            // An animal without the need's value never shows its bar again on this page.
            if (row.bar->IsVisible())
                row.bar->SetVisible(false);
            value = 0.0f;
        }
        ShowSatisfaction(row.bar, value);
    }
    if (m_pHealth)
    {
        // A missing variable and an empty one both count as good health; any other text shows as
        // ill, whatever the disease is.
        const String* disease = FindVariable<String>(*animal, HashKey(String("DISEASE")));
        LanguageImpl* language = LANGUAGE();
        // The folder is chosen again at each tick, because the language object is shared and other
        // windows select their own folders in it.
        language->SetFolder(u"animalstatus_care");
        m_pHealth->SetText(language->GetEntry(!disease || disease->empty() ? u"good" : u"ill").textual, true);
    }
    return false;
}
