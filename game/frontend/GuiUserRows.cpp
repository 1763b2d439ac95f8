/*
 * Builds a one-column list with a button for each known user and keeps the current choice in a
 * separate text, the holder. A user's number travels between the functions as a component name:
 * FillUserRows and HoldUser write it as decimal text, and UserNumberOf turns such a name back into
 * a number. The captions come from the same user table as the holder's text, so the row highlight
 * can find the chosen row by comparing the two.
 */
#include "game/frontend/GuiUserRows.h"

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"
#include "base/utils/ToWString.h"
#include "game/users/UserManager.h"

void FillUserRows(gui::ScrollableContainer* list, gui::Text* holder, const WString& tooltip,
                  STDvector<gui::Button*>& rows)
{
    // Emptied before the null check, so that a missing list also leaves the caller without buttons
    // from an earlier fill.
    rows.clear();
    if (!list)
        return;
    list->ResetGrid();
    list->SetColumns(1);
    list->SetColumnWidth(0, 1.0f);
    list->m_fGridOriginX = list->m_fGridOriginY = 0.0f;
    list->m_fColumnGap = list->m_fRowGap = 0.0f;
    gui::GuiRect measured{0, 0, 0, 0};
    if (gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer())
        renderer->MeasureText(measured, u"asdf", 4, gui::alignLeft | gui::alignCenterVer);
    // The row height is 1.3 times the height of a sample text, cut to whole pixels, and the grid
    // takes it as a share of the list's height. A text 15 pixels high gives 19, which in a list of
    // 380 pixels is 0.05. Without a renderer the rectangle stays zero and so does the height.
    const int32 rowPixels = static_cast<int32>(static_cast<float>(measured.bottom - measured.top) * 1.3f);
    const int32 height = list->GetPixelHeight();
    list->m_fRowHeight = height > 0 ? static_cast<float>(rowPixels) / static_cast<float>(height) : 0.0f;
    list->ResetGrid();
    list->DeleteChildren();
    // A copy: a handler may change the table while the rows are made.
    const std::map<uint32, WString> users = USERMANAGER()->GetUsers();
    for (const auto& [number, name] : users)
    {
        auto* row = new gui::Button();
        row->SetName(ToWString(number));
        list->AddToGrid(row, false, false);
        row->SetSecondColor(0.95f, 0.68f, 0.06f, 1.0f, false);
        row->m_bInheritsBackground = false;
        row->m_bDrawsBackground = true;
        row->UpdateColors();
        auto* text = new gui::Text();
        text->SetText(name, false);
        text->SetTooltip(tooltip);
        text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, false);
        text->SetAlignment(gui::alignLeft | gui::alignCenterVer);
        row->m_pLinkedObject = holder;
        // The highlight marks the row whose caption is the holder's text.
        text->m_pLinkedObject = holder;
        row->SetTextComponent(text);
        text->CopyRect(row, true);
        gui::AddListEntryHighlightControllers(row);
        rows.push_back(row);
    }
    list->OnContentChanged();
}

void HoldUser(gui::Text* holder, uint32 number)
{
    if (!holder)
        return;
    const std::map<uint32, WString>& users = USERMANAGER()->GetUsers();
    const auto found = users.find(number);
    // Number 0 gives an empty name, which UserNumberOf reads as 0 again. A number the table lacks
    // keeps its name but gets an empty text.
    holder->SetName(number ? ToWString(number) : WString());
    holder->SetText(found != users.end() ? found->second : WString(), false);
}

uint32 UserNumberOf(const WString& name)
{
    uint32 number = 0;
    for (const char16_t c : name)
    {
        // One character that is no digit rejects the whole name: "12a" gives 0, not 12. An empty
        // name skips the loop and gives 0 too.
        if (c < u'0' || c > u'9' || number > 0xFFFFFFFFu / 10)
            return 0;
        number = number * 10 + static_cast<uint32>(c - u'0');
    }
    return number;
}
