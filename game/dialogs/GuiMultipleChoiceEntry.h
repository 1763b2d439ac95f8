#pragma once
// One row of the multiple-choice dialog ("dialogentry"): the text of the entry it offers
// over its background, a button over the background (a press selects the row, a double
// click confirms it), the highlight of the selected row and its continue button, which
// confirms it too. The row keeps its entry's id; the dialog's table holds the entry.
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiMultipleChoiceEntry : public GuiAppContainer
{
public:
    GuiMultipleChoiceEntry();

    bool BuildControls() override;
    void CreateMoveControllers() override {}

    // The row shows text for the entry of that id; its highlight and continue button go.
    void FillRow(const WString& text, bool visible, uint32 entryId);
    // Highlight and continue button hidden.
    void DeselectRow();
    void OnRowPressed();
    void OnRowConfirmed();

    // The id of the entry the row offers; the row keeps no entry, the dialog's table does.
    uint32 GetEntryId() const { return m_uEntryId; }
    const WString& GetRowText() const;
    bool IsHighlighted() const;
    gui::Button* GetButton() const { return m_pButton; }
    gui::Button* GetContinueButton() const { return m_pContinueButton; }

private:
    gui::Text* m_pTextField = nullptr;
    gui::Button* m_pButton = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Picture* m_pHighlight = nullptr;
    gui::Button* m_pContinueButton = nullptr;
    uint32 m_uEntryId = 0;
};
