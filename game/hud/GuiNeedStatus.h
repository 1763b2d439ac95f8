#pragma once
// The need status panel: while the avatar feeds, praises or heals an animal, the need it
// serves with its icon, name and the object's satisfaction of it. Once open it follows the
// avatar's interaction every 0.1 s and closes itself when that ends, except in the care
// rooms. The icons of all need codes are found once, when the layout loads. Layout
// "needstatus".
#include <unordered_map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class IGuiTexture;
class LifeBar;
class Picture;
class Text;
} // namespace gui

class GuiNeedStatus : public GuiAppContainer, public Singleton<GuiNeedStatus>
{
public:
    static constexpr const char* kUpdateHandler = "GuiNeedStatus::UpdateValueTimed";

    GuiNeedStatus();
    ~GuiNeedStatus() override;

    void Open() override;
    void Close() override;
    bool BuildControls() override;

    void SetNeed(int32 need, const GameObjectPtr& object);
    void UpdateValue();
    bool UpdateValueTimed(const EventData& event);
    void ChooseNeed();

    int32 GetNeedCode() const { return m_nNeedCode; }
    const GameObjectPtr& GetObject() const { return m_pObject; }
    gui::Picture* GetItemPicture() const { return m_pItemPicture; }
    gui::Text* GetNeedName() const { return m_pNeedName; }
    gui::LifeBar* GetLifeBar() const { return m_pLifeBar; }
    const std::unordered_map<int32, gui::IGuiTexture*>& GetIconTextures() const { return m_IconTextures; }

private:
    // The first entry of the item folder that offers the need, with an icon.
    gui::IGuiTexture* FindItemIcon(const WString& folder, const String& needName);
    void ShowNeed(int32 need, const GameObjectPtr& object);

    GameObjectPtr m_pObject;
    int32 m_nNeedCode = 0;
    std::unordered_map<int32, gui::IGuiTexture*> m_IconTextures;
    WString m_sNeedIconFolder = u"need";
    WString m_sFoodItemFolder = u"item\\food";
    WString m_sCareItemFolder = u"item\\care";
    WString m_sTrainItemFolder = u"item\\train";
    gui::Picture* m_pBackground = nullptr;
    gui::LifeBar* m_pLifeBar = nullptr;
    gui::Text* m_pNeedName = nullptr;
    gui::Picture* m_pItemPicture = nullptr;
    gui::IGuiTexture* m_pDefaultTexture = nullptr;
    float m_fDefaultScaleU = 1.0f;
    float m_fDefaultScaleV = 1.0f;
    float m_fIconScaleU = 1.0f;
    float m_fIconScaleV = 1.0f;
    // Need codes whose missing icon was recorded: the panel sets its need ten times a second.
    STDvector<int32> m_ReportedCodes;
    bool m_bRegistered = false;
};

GuiNeedStatus* GUINEEDSTATUS();
