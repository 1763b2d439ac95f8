#pragma once
// The two-valued button: a click toggles it between off and on, and in a group at most
// one member is on. States 0 off, 1 on, 2 disabled and off, 3 disabled and on; each state
// has its own tooltip. Toggles by the mouse post evtRadioChecked; SetChecked posts nothing.
#include "base/gui/ButtonBase.h"

namespace gui
{
class RadiobuttonGroup;

class Radiobutton : public ButtonBase
{
public:
    static const int32 TYPE;

    enum State
    {
        Off = 0,
        On = 1,
        DisabledOff = 2,
        DisabledOn = 3,
    };

    // Appended to the group when one is given.
    explicit Radiobutton(Container* parent = nullptr, RadiobuttonGroup* group = nullptr);
    ~Radiobutton() override;

    void SetEnabled(bool enabled) override;
    void ShowTooltip(int32 x, int32 y) override;
    void Press() override;
    void Release() override;
    // Index 0 to 3 sets that state's tooltip, 4 all four; any other index does nothing.
    virtual void SetStateTooltip(const WString& text, int32 index);

    // Checking one member unchecks the others of its group; each keeps its disabled kind.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_iState == On || m_iState == DisabledOn; }
    bool IsDisabledState() const { return m_iState == DisabledOff || m_iState == DisabledOn; }
    RadiobuttonGroup* GetGroup() const { return m_pGroup; }
    const WString& GetStateTooltip(int32 state) const;

private:
    friend class RadiobuttonGroup;

    RadiobuttonGroup* m_pGroup;
    WString m_stateTooltips[4];
};
} // namespace gui
