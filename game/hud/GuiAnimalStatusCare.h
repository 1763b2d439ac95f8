#pragma once
// The animal status frame's care page: the selected animal's health and four bars, food,
// water, sympathy and fur care, read five times a second while the page is open. A bar whose
// satisfaction the animal lacks hides for good. Layout "animalstatus_care".
#include <map>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class LifeBar;
class Text;
} // namespace gui

class GuiAnimalStatusCare : public GuiAppContainer, public Singleton<GuiAnimalStatusCare>
{
public:
    static constexpr const char* kUpdateHandler = "GuiAnimalStatusCare::UpdateValues";

    struct CareRow
    {
        gui::LifeBar* bar = nullptr;
        gui::Text* label = nullptr;
        int32 need = 0;
    };

    GuiAnimalStatusCare();
    ~GuiAnimalStatusCare() override;

    void Open() override;
    void Close() override;
    bool BuildControls() override;

    bool UpdateValues(const EventData& event);
    const std::map<int32, CareRow>& GetRows() const { return m_rows; }
    gui::Text* GetHealth() const { return m_pHealth; }

private:
    void AddCareRow(int32 column, int32 row, int32 need);

    gui::Button* m_pExitButton = nullptr;
    gui::Text* m_pHealth = nullptr;
    std::map<int32, CareRow> m_rows;
    bool m_bRegistered = false;
};

GuiAnimalStatusCare* GUIANIMALSTATUSCARE();
