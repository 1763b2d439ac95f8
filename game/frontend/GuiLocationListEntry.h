#pragma once
// One place of the location list: its backdrop, name, hot key, selection mark and locked or
// unlocked mark, and a click area over the backdrop that selects it (a double click jumps).
// The list makes and deletes its entries; they are no singletons.
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui
class GuiLocationList;

class GuiLocationListEntry : public GuiAppContainer
{
public:
    explicit GuiLocationListEntry(GuiLocationList* list);

    bool BuildControls() override;
    // Name, hot key and the lock: an avatar that may not jump, or whose quest level is below
    // the place's minimum level, sees it locked.
    void Refresh() override;
    void OnPressed();
    void OnDoubleClick();
    bool IsLocked() const { return m_bLocked; }

    GuiLocationList* m_pList;
    WString m_sName;
    char16_t m_cHotkey = u'0';
    gui::Picture* m_pInfoBack = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pUnlocked = nullptr;
    gui::Picture* m_pLocked = nullptr;
    gui::Text* m_pName = nullptr;
    gui::Text* m_pHotkey = nullptr;
    gui::Button* m_pClickArea = nullptr;

private:
    bool m_bLocked = false;
};
