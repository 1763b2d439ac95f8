#pragma once
// The label window the world map shows beside the selected airport or airplane: an airport's
// name in full and as its code, an airplane's name and the city it flies to (or came from),
// tied to the object by a white line from the window's anchor. Its target follows the
// selection: an airplane itself, another object through its first link when that is an
// airport. It shares the layout "piemenu" with the scene's pie menu; each of the two windows
// hides what the layout holds for the other.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
class GameObjectPtr;
class NiCamera;
namespace gui
{
class Picture;
class Text;
} // namespace gui

class GuiAirportPieMenu : public GuiAppContainer, public Singleton<GuiAirportPieMenu>
{
public:
    static constexpr const char* kUpdateHandler = "GuiAirportPieMenu::Update";

    GuiAirportPieMenu();
    ~GuiAirportPieMenu() override;

    bool BuildControls() override;
    // Opens only for a target, and refreshes at once.
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}

    // The timed refresh (once a second): the target's texts, or the window closes when the
    // target is gone. Always false.
    bool Update(const EventData& event);
    void ResolveTarget();
    // Built, and the resolved target exists and is an airplane or an airport.
    bool HasTarget();
    // While the window is opening or open with a target: the line to the target, or to
    // the first linked object of an airport that has no graphic of its own.
    void DrawConnector(NiCamera* camera);

    uint32 m_uTargetId = 0;
    bool m_bUpdateRegistered = false;
    gui::Picture* m_pAirplaneBack = nullptr;
    gui::Picture* m_pAirportBack = nullptr;
    gui::Picture* m_pLineAnchor = nullptr;
    gui::Picture* m_pCityNameA = nullptr;
    gui::Picture* m_pCityNameB = nullptr;
    gui::Text* m_pTextEntry = nullptr;
    gui::Text* m_pTextEntryShort = nullptr;
    gui::Text* m_pAirplaneName = nullptr;
    gui::Text* m_pCityName = nullptr;

private:
    void ShowAirport(const GameObjectPtr& port);
    void ShowAirplane(const GameObjectPtr& airplane);
    void UnregisterUpdate();
};

GuiAirportPieMenu* GUIAIRPORTPIEMENU();
