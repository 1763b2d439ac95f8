#pragma once
// The free-play maps of the user's level access: the selected map's starting credits (held
// to repeat every 0.25 s), level value and four settings are edited here and handed to the
// map's fresh copy; "restart" throws the map's game in progress away.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiBaseMapSelection.h"

struct EventData;
struct NewGameSettings;

class GuiMapSelection : public GuiBaseMapSelection, public Singleton<GuiMapSelection>
{
public:
    static constexpr const char* kCreditsHandler = "GuiMapSelection::UpdateCredits";
    static constexpr int64 kCreditStep = 100000;
    static constexpr int64 kMaxCredits = 10000000;
    enum Repeat : uint8
    {
        kIncrease = 1,
        kDecrease = 2,
        kPending = 4,
    };

    GuiMapSelection() : GuiBaseMapSelection(false) {}

    void Show() override;
    void Hide() override;
    void StartSelected() override;
    void RestartSelected() override;
    void OnIncreaseCreditsPressed() override;
    void OnDecreaseCreditsPressed() override;
    void OnIncreaseCreditsReleased() override;
    void OnDecreaseCreditsReleased() override { OnIncreaseCreditsReleased(); }
    void OnIncreaseLevel() override;
    void OnDecreaseLevel() override;
    void FillEntries() override;
    // The selected entry's level value, marked changed when it differs.
    void SetSelectedLevel(int32 level);
    bool UpdateCredits(const EventData& event);
    // One step of the credits as the flags say.
    void StepCredits();
    // The start settings of an entry: its settings, and each changed value with its flag.
    static NewGameSettings StartSettings(const MapListEntry& entry);

    uint8 m_uRepeat = 0;
};

GuiMapSelection* GUIMAPSELECTION();
