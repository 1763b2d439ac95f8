#pragma once
// The avatar status frame's experience page: the current user's avatar's experience in
// "emergency", "care" and "train", each a bar of its satisfaction and a level number, read
// five times a second while the page is open. Layout "avatarstatus_experience".
#include <map>

#include "base/gameobject/HashKey.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class LifeBar;
class Text;
} // namespace gui

class GuiAvatarStatusExperience : public GuiAppContainer, public Singleton<GuiAvatarStatusExperience>
{
public:
    static constexpr const char* kUpdateHandler = "GuiAvatarStatusExperience::UpdateValues";

    struct ExperienceRow
    {
        gui::LifeBar* bar = nullptr;
        gui::Text* label = nullptr;
        gui::Text* levelCaption = nullptr;
        gui::Text* levelValue = nullptr;
        int32 need = 0;
        HashKey levelKey;
    };

    GuiAvatarStatusExperience();
    ~GuiAvatarStatusExperience() override;

    void Open() override;
    void Close() override;
    bool BuildControls() override;

    bool UpdateValues(const EventData& event);
    const std::map<int32, ExperienceRow>& GetRows() const { return m_rows; }

private:
    void AddExperienceRow(int32 need, int32 row, const char* levelKey);
    void UpdateExperienceRow(const ExperienceRow& row);

    gui::Button* m_pExitButton = nullptr;
    std::map<int32, ExperienceRow> m_rows;
    bool m_bRegistered = false;
};

GuiAvatarStatusExperience* GUIAVATARSTATUSEXPERIENCE();
