/*
 * Owns one replaceable listener and invokes it when an object is chosen; replacing or destroying
 * frees it.
 */
#include "game/devtools/GuiBrowserObject.h"

GuiBrowserObject* GUIBROWSEROBJECT()
{
    return GuiBrowserObject::Instance();
}

GuiBrowserObject::~GuiBrowserObject()
{
    FreeCallback(m_pObjectChosen);
}

void GuiBrowserObject::SetObjectChosenListener(Callback<void>* listener)
{
    FreeCallback(m_pObjectChosen);
    m_pObjectChosen = listener;
}

void GuiBrowserObject::OnObjectChosen()
{
    // Without a listener a pick does nothing.
    if (m_pObjectChosen)
        m_pObjectChosen->Invoke();
}
