#pragma once
// The developer window that shows one game object's variables as a two-column table of
// name and value. A value confirmed (Enter) or left after a change is written into the
// object at once; "save" writes the rows declared in "datatypes.ini" into the object's
// parameter file, "load" re-reads it; "refresh" and "autorefresh" follow the object.
// The per-type work is EditObjectOperations'.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/DevWindow.h"
#include "base/gui/EditObjectRow.h"
#include "base/utils/Singleton.h"

struct EventData;

namespace gui
{
class EditText;

class EditObject : public DevWindow, public Singleton<EditObject>
{
public:
    EditObject();
    ~EditObject() override;

    bool Initialize() override;
    void Open() override;
    void Close() override;
    // Redraws the table from the rows.
    void Refresh() override;

    // Shows the object of id ("No object selected" for an id that names none).
    void ShowObject(uint32 id);
    // Shows an object handed in by reference; later refreshes look it up by id 0.
    void ShowObjectReference(const GameObjectPtr& object);
    // No object is shown.
    void ForgetObject();

    bool IsObjectShown() const { return m_bObjectShown; }
    uint32 GetShownId() const { return m_uShownId; }
    bool IsAutoRefreshing() const { return m_bAutoRefresh; }
    const EditObjectRows& GetRows() const { return m_rows; }
    const STDvector<EditText*>& GetFields() const { return m_fields; }
    EditText* GetActiveField() const { return m_pActiveField; }
    // The value cell of the variable; null when none is shown.
    EditText* FindField(const WString& name) const;
    Button* GetCommandButton(const WString& caption) const;

    // The buttons' and cells' handlers.
    void OnRefresh();
    void OnAutoRefresh();
    void OnAutoRefreshStop();
    void OnLoad();
    void OnSave();
    void OnFieldEnter(Component* cell);
    void OnFieldActivate(Component* cell);
    void OnFieldDeactivated(Component* cell);
    // The periodic refresh while autorefresh is on.
    bool Update(const EventData& event);

private:
    void SetObject(GameObject& object);
    // Writes the cell's text into its row and the object when it differs from the row's.
    void TakeCellText(EditText* cell);
    void Apply();
    EditObjectRow* RowOf(const EditText* cell) const;
    void DressField(EditText* field);
    void TakeNameCell(const WString& name, bool dataDefined);
    EditText* TakeField(const WString& name, EditObjectRow* row);
    void SetTitle(const WString& title);

    bool m_bPendingShow = false;
    uint32 m_uPendingShowId = 0;
    bool m_bPendingClear = false;
    bool m_bObjectShown = false;
    uint32 m_uShownId = 0;
    int32 m_iHeldMode = -1;
    GameObjectPtr m_heldObject;
    bool m_bAutoRefresh = false;
    bool m_bTimerRegistered = false;
    STDvector<Button*> m_commandButtons;
    ComponentPool<EditText> m_fieldPool;
    STDvector<EditText*> m_fields;
    STDvector<EditObjectRow*> m_fieldRows;
    EditText* m_pActiveField = nullptr;
    // A cell activated again by the periodic refresh: its activation applies nothing.
    EditText* m_pRestoredField = nullptr;
    EditObjectRows m_rows;
    EditObjectRow* m_pCurrentRow = nullptr;
};
} // namespace gui

gui::EditObject* GUIEDITOBJECT();
