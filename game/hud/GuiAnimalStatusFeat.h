#pragma once
// The animal status frame's feats page: one entry per trained feat the selected animal has a
// satisfaction of, in a scrolling grid rebuilt at each opening; a click shows the feat's name
// and description. Layout "animalstatus_feat".
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiAnimalStatusFeatEntry;
namespace gui
{
class Button;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiAnimalStatusFeat : public GuiAppContainer, public Singleton<GuiAnimalStatusFeat>
{
public:
    static constexpr const char* kUpdateHandler = "GuiAnimalStatusFeat::UpdateValues";
    // The feat needs in the order their entries come.
    static const int32 kFeatNeeds[18];

    GuiAnimalStatusFeat();
    ~GuiAnimalStatusFeat() override;

    void Open() override;
    void OnOpened() override;
    void Close() override;
    bool BuildControls() override;

    bool UpdateValues(const EventData& event);
    void FillFeatList();
    void SelectFeatEntry(GuiAnimalStatusFeatEntry* entry);
    void ClearFeatSelection();
    void SetDescription(const WString& text);
    void OnExitClicked();
    void OnCloseClicked();

    const STDvector<GuiAnimalStatusFeatEntry*>& GetEntries() const { return m_entries; }
    gui::Text* GetFeatName() const { return m_pFeatName; }
    gui::Text* GetDescriptionText() const { return m_pDescription; }

private:
    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pCloseButton = nullptr;
    gui::Button* m_pExitButton = nullptr;
    gui::ScrollableContainer* m_pFeatList = nullptr;
    STDvector<GuiAnimalStatusFeatEntry*> m_entries;
    gui::ScrollableContainer* m_pDescriptionArea = nullptr;
    gui::Text* m_pDescription = nullptr;
    gui::Text* m_pFeatName = nullptr;
    float m_afScrollBarPos[2] = {0.0f, 0.0f};
    bool m_bRegistered = false;
};

GuiAnimalStatusFeat* GUIANIMALSTATUSFEAT();
