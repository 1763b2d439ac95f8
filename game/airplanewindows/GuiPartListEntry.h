#pragma once
// What the airplane and the cabin part list rows share: the row's background, the button over
// it that answers a press, the part's icon and name, and the marks for the part fitted now and
// for the list's selection. Each row keeps its own part record, texts and list.
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class IGuiTexture;
class Picture;
class Text;
} // namespace gui

class GuiPartListEntry : public GuiAppContainer
{
public:
    explicit GuiPartListEntry(const WString& layoutName);
    ~GuiPartListEntry() override;

    virtual void OnPressed() = 0;
    // Shows or hides the "selected" mark while built.
    void ShowSelected(bool shown);

    bool m_bAttached = false;
    gui::Button* m_pButton = nullptr;
    gui::Picture* m_pInfoBack = nullptr;
    gui::Picture* m_pAttached = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pIcon = nullptr;
    gui::Text* m_pName = nullptr;
    gui::IGuiTexture* m_pLayoutIcon = nullptr;

protected:
    template <class T>
    T* FindEntryPart(const WString& name)
    {
        return static_cast<T*>(Find(name, T::TYPE, true, true));
    }
    // The background, sent back, and the button over it; false without the background.
    bool BuildPressButton();
    // The marks and the icon found and hidden, the layout's icon kept, the background hidden;
    // false when one is missing.
    bool BuildMarks();
};
