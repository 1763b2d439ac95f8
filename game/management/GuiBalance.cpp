/*
 * Switches one window between a table view and a chart view of the balance. BuildControls finds
 * the layout's controls and loads both views, and Show starts the refresh timer and puts the
 * window back on the table. A toggle only changes m_bChartShown; ShowSubWindows then opens the
 * matching view, closes the other and refreshes. The timer and the toggles meet in RefreshContent,
 * which updates just the view that is shown.
 */
#include "game/management/GuiBalance.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/GuiBalanceGraph.h"
#include "game/management/GuiBalanceTable.h"

namespace
{
constexpr float kBalanceRefreshSeconds = 5.0f;
} // namespace

GuiBalance* GUIBALANCE()
{
    return GuiBalance::Instance();
}

GuiBalance::GuiBalance() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"statistic") {}

GuiBalance::~GuiBalance()
{
    // The host may already be gone at shutdown, so it is asked for before the handler is taken
    // off; left registered, the handler would point to a destroyed window.
    if (m_bHandlerRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    // The views are this window's children once shown: they leave it before it goes.
    m_pTable.reset();
    m_pGraph.reset();
}

bool GuiBalance::BuildControls()
{
    // A second call must not load the views again, which would replace windows already in use.
    if (m_bInitialised)
        return true;
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"captiontext")))
        return false;
    m_pCaption->SetVisible(false);
    if (!(m_pBack = FindHudControl<gui::Picture>(this, u"statisticback")))
        return false;
    m_pBack->SetVisible(true);
    SendToBack(m_pBack);
    if (!(m_pDepositBack = FindHudControl<gui::Picture>(this, u"depositback")))
        return false;
    m_pDepositBack->SetVisible(true);

    using Sender = MethodCallback1Param<GuiBalance, void, gui::Component*>;
    m_pProfitLossToggle = InitToggleButton1Param(this, u"profit_loss", u"profit_loss_selected", &m_ProfitLossGroup,
                                                 NewCallback<Sender>(this, &GuiBalance::OnViewToggled));
    if (!m_pProfitLossToggle)
        return false;
    // The profit and loss toggle has to exist in the layout but cannot be clicked or seen; Show
    // merely keeps it checked.
    m_pProfitLossToggle->SetEnabled(false);
    m_pProfitLossToggle->SetVisible(false);
    // Both toggles share one group and one handler, which tells them apart by the sender.
    m_pTableToggle = InitToggleButton1Param(this, u"tab", u"tab_selected", &m_ViewGroup,
                                            NewCallback<Sender>(this, &GuiBalance::OnViewToggled));
    m_pChartToggle = InitToggleButton1Param(this, u"chart", u"chart_selected", &m_ViewGroup,
                                            NewCallback<Sender>(this, &GuiBalance::OnViewToggled));
    if (!m_pTableToggle || !m_pChartToggle)
        return false;
    if (!InitButton(this, u"exit", m_pExit, NewCallback<MethodCallback<GuiBalance>>(this, &GuiBalance::OnExit),
                    gui::evtClicked, true))
        return false;

    m_pTable = std::make_unique<GuiBalance_Table>();
    if (!m_pTable->LoadGuiLayer(true))
    {
        m_pTable.reset();
        return false;
    }
    m_pGraph = std::make_unique<GuiBalance_Graph>();
    if (!m_pGraph->LoadGuiLayer(true))
    {
        // Both views go when the second fails, so a failed build leaves neither behind.
        m_pTable.reset();
        m_pGraph.reset();
        return false;
    }
    return true;
}

void GuiBalance::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    // The flag keeps a repeated Show from registering the handler twice; Hide clears it again.
    if (!m_bHandlerRegistered)
    {
        using Handler = MethodCallback1Param<GuiBalance, bool, const EventData&>;
        // The interval is 16 bits wide. Five seconds at 0.02 s a tick are about 250 ticks, but a
        // much shorter tick could exceed the range, and the cast would then wrap: 65786 would
        // become 250. The cap prevents that.
        const uint32 ticks = std::min<uint32>(HudTicks(kBalanceRefreshSeconds), 0xFFFFu);
        m_bHandlerRegistered = host->RegisterCallback(kUpdateHandler,
                                                      NewCallback<Handler>(this, &GuiBalance::UpdateCallback),
                                                      evtTimer, 0, 0, static_cast<uint16>(ticks), 1);
    }
    GuiAppContainer::Show();
    // Set before ShowSubWindows, which opens no view, and RefreshContent, which does nothing,
    // while this is not 1.
    m_iViewSelected = 1;
    m_pProfitLossToggle->SetChecked(true);
    m_bChartShown = false;
    m_pChartToggle->SetChecked(false);
    m_pTableToggle->SetChecked(true);
    ShowSubWindows();
    host->SetCursor(gui::cursorStandard);
}

void GuiBalance::Hide()
{
    if (!m_bInitialised)
        return;
    if (m_pTable)
        m_pTable->Close();
    if (m_bHandlerRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bHandlerRegistered = false;
    }
    GuiAppContainer::Hide();
}

void GuiBalance::OnExit()
{
    Close();
}

bool GuiBalance::UpdateCallback(const EventData&)
{
    if (m_bInitialised)
        RefreshContent();
    return false;
}

void GuiBalance::OnViewToggled(gui::Component* sender)
{
    if (!m_bInitialised || !sender)
        return;
    if (sender == m_pChartToggle)
    {
        m_pChartToggle->SetChecked(true);
        m_pTableToggle->SetChecked(false);
        m_bChartShown = true;
    }
    else if (sender == m_pTableToggle)
    {
        m_pTableToggle->SetChecked(true);
        m_pChartToggle->SetChecked(false);
        m_bChartShown = false;
    }
    // A sender that is neither toggle leaves m_bChartShown alone, so the current view is simply
    // shown and refreshed again.
    ShowSubWindows();
}

void GuiBalance::ShowSubWindows()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    const bool selected = m_iViewSelected == 1;
    if (m_pTable)
    {
        if (!m_bChartShown && selected)
        {
            m_pTable->Open();
            BringToFront(m_pTable.get());
        }
        else
            m_pTable->Close();
    }
    if (m_pGraph)
    {
        if (m_bChartShown && selected)
        {
            m_pGraph->Open();
            // The graph's settings are made before RefreshContent below draws the chart, so that
            // the first picture already uses them.
            m_pGraph->m_bAccountMode = true;
            m_pGraph->m_iLineMaskIndex = 1;
            m_pGraph->SetMode(true);
            BringToFront(m_pGraph.get());
        }
        else
            m_pGraph->Close();
    }
    RefreshContent();
    host->SetCursor(gui::cursorStandard);
    // The window itself is raised after its views have been ordered within it.
    if (gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
}

void GuiBalance::RefreshContent()
{
    if (m_iViewSelected != 1)
        return;
    if (m_pTable && !m_bChartShown)
        m_pTable->RefreshTable();
    if (m_pGraph && m_bChartShown)
        m_pGraph->RefreshChart();
}
