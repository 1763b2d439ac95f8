#pragma once
// The balance window (layout "statistic"): the frame with the deposit's background, the
// table and chart toggles and the exit button, over two windows of their own of which one
// shows at a time: the profit and loss table and the profit and loss chart. While it is open
// a timed handler refreshes the shown view every 5 seconds of game time. The views' own
// work lies in GuiBalanceTable and GuiBalanceGraph; this room only switches between them.
#include <memory>

#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class EventData;
namespace gui
{
class Button;
class Component;
class Picture;
class Radiobutton;
class Text;
} // namespace gui

class GuiBalance : public GuiAppContainer, public Singleton<GuiBalance>
{
public:
    class GuiBalance_Table;
    class GuiBalance_Graph;

    static constexpr const char* kUpdateHandler = "GuiBalance::UpdateCallback";

    GuiBalance();
    ~GuiBalance() override;

    bool BuildControls() override;
    // Always back on the table at the current day.
    void Show() override;
    void Hide() override;

    // The timed refresh; false, so that the handler stays.
    bool UpdateCallback(const EventData& event);
    // The table and chart toggles (and the disabled profit and loss toggle).
    void OnViewToggled(gui::Component* sender);

    GuiBalance_Table* GetTable() const { return m_pTable.get(); }
    GuiBalance_Graph* GetGraph() const { return m_pGraph.get(); }
    bool IsChartShown() const { return m_bChartShown; }
    bool IsHandlerRegistered() const { return m_bHandlerRegistered; }
    gui::Radiobutton* GetTableToggle() const { return m_pTableToggle; }
    gui::Radiobutton* GetChartToggle() const { return m_pChartToggle; }

private:
    void OnExit();
    void ShowSubWindows();
    void RefreshContent();

    gui::Picture* m_pBack = nullptr;
    bool m_bHandlerRegistered = false;
    // 1 once shown; the views are handled only then.
    int32 m_iViewSelected = 0;
    bool m_bChartShown = false;
    gui::Button* m_pExit = nullptr;
    gui::Picture* m_pDepositBack = nullptr;
    gui::Text* m_pCaption = nullptr;
    gui::RadiobuttonGroup m_ProfitLossGroup;
    gui::Radiobutton* m_pProfitLossToggle = nullptr;
    gui::RadiobuttonGroup m_ViewGroup;
    gui::Radiobutton* m_pTableToggle = nullptr;
    gui::Radiobutton* m_pChartToggle = nullptr;
    std::unique_ptr<GuiBalance_Table> m_pTable;
    std::unique_ptr<GuiBalance_Graph> m_pGraph;
};

GuiBalance* GUIBALANCE();
