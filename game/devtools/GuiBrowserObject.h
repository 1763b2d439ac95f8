#pragma once
// The developer window that lists the objects of a folder. So far its start-up and the
// event a picked row sends to the game: the listener the game binds at start-up hears it.
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "game/devtools/DevWindowState.h"

class GuiBrowserObject : public Singleton<GuiBrowserObject>, public DevWindowState
{
public:
    ~GuiBrowserObject() override;

    bool Initialize() { return true; }
    // Owned; a previous one is freed; null removes it.
    void SetObjectChosenListener(Callback<void>* listener);
    bool HasObjectChosenListener() const { return m_pObjectChosen != nullptr; }
    // A row was picked (and its object shown in the editor): the game hears of it.
    void OnObjectChosen();

private:
    Callback<void>* m_pObjectChosen = nullptr;
};

GuiBrowserObject* GUIBROWSEROBJECT();
