#pragma once
// One row of an object list: a small window with its own layout, bound to one game object
// by id. The base builds what every row has (background "infoback", icon "icon", name
// "name" and an invisible button over the background that takes every click on the row),
// forwards the row's clicks to its list and shows the object's name and icon. The value
// controls, the selected look and what selecting does are the row classes'.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiObjectList;
namespace gui
{
class Button;
class IGuiTexture;
class Picture;
class Text;
} // namespace gui

class GuiObjectListEntry : public GuiAppContainer
{
public:
    GuiObjectListEntry(const WString& layoutName, GuiObjectList* list);
    ~GuiObjectListEntry() override;

    bool BuildControls() override;
    // Rows neither move nor fade in and out.
    void CreateMoveControllers() override {}

    // The row's own controls; false fails the build.
    virtual bool BuildEntryControls() = 0;
    // The row was given another object.
    virtual void OnObjectAssigned() {}
    virtual void Select(bool fromClick) = 0;
    virtual void Deselect() = 0;
    // The forwarders to the owning list; nothing without one.
    virtual void OnPressed();
    virtual void OnRightReleased();
    virtual void OnDoubleClick();
    virtual void OnRightDoubleClick();
    // Called on every row at the start of each rebuild of the list.
    virtual void PrepareUpdate() {}
    virtual void FillValues(const GameObjectPtr& object) = 0;
    // The first icon found: the object's icon name, its texture list at TEXTUREINDEX, its
    // name, the layout's icon; else a console record and the icon stays.
    virtual void UpdateIcon();

    // The name and the values from the object; a vanished object leaves the old texts.
    void UpdateEntry();
    // Whether the name order's key (the object's own name, else none) may have changed since
    // the last call: a new object, its own name set, changed or dropped, or a row without a
    // name text; the answer starts over.
    bool TakeNameKeyChange();
    // The object's OBJECTNAME; empty when it has none or is gone.
    const WString& GetDisplayName() const;
    // The camera over the row's object, zoomed out unless it flies freely.
    void FocusCameraOnObject() const;

    uint32 GetObjectId() const { return m_uObjectId; }
    void SetObjectId(uint32 id) { m_uObjectId = id; }
    GuiObjectList* GetList() const { return m_pList; }
    gui::Picture* GetBackground() const { return m_pBackground; }
    gui::Button* GetClickButton() const { return m_pClickButton; }
    gui::Text* GetNameText() const { return m_pName; }
    gui::Picture* GetIcon() const { return m_pIcon; }

protected:
    // The object of the row, or null when it is gone.
    GameObjectPtr FetchObject() const;
    // The object's own name, else its language name, on the name text.
    void ShowName(const GameObject& object);

    GuiObjectList* m_pList = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Button* m_pClickButton = nullptr;
    gui::Picture* m_pIcon = nullptr;
    gui::IGuiTexture* m_pLayoutIcon = nullptr;
    float m_afIconScale[2] = {1.0f, 1.0f};
    // What the timed refresh reads of every row, side by side, so that it meets few of the
    // row's cache lines.
    uint32 m_uObjectId = 0;
    // The object FetchObject found last, for its id, while the object manager's change count
    // stood at m_uFetchedChanges.
    mutable uint32 m_uFetchedId = 0;
    mutable GameObject* m_pFetched = nullptr;
    mutable uint64 m_uFetchedChanges = 0;
    gui::Text* m_pName = nullptr;
    // The language name of an object without its own, looked up once per object the row shows.
    WString m_sLanguageName;
    uint32 m_uLanguageNameId = 0;
    // The object and kind of name the name order's key was last taken from.
    uint32 m_uNameKeyId = 0;
    bool m_bShowsOwnName = false;
    bool m_bNameKeyChanged = true;
    // The name text shows m_sLanguageName.
    bool m_bLanguageNameShown = false;
};
