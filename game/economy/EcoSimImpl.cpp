#include "game/economy/EcoSimImpl.h"

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"

EcoSimImpl* ECOSIM()
{
    return EcoSimImpl::Instance();
}

bool EcoSimImpl::Load(XMLFile& file)
{
    if (!file.EnterTag("ecosim", true))
        return false;
    file.Read<int64>("deposit", &m_iDeposit, true);
    return file.LeaveTag();
}

bool EcoSimImpl::Save(XMLFile& file)
{
    return file.EnterTag("ecosim") && XML::Write<int64>("deposit", file, m_iDeposit) && file.LeaveTag();
}

bool EcoSimImpl::CheckEntrance(GameObjectPtr /*actor*/, GameObjectPtr /*building*/)
{
    return true;
}

bool EcoSimImpl::IsAttractiveFor(GameObjectPtr /*actor*/, GameObjectPtr /*object*/, int32 /*need*/, bool /*flag*/)
{
    return true;
}

bool EcoSimImpl::CanServe(GameObjectPtr /*actor*/, GameObjectPtr /*object*/, int32 /*need*/, bool /*flag*/)
{
    return true;
}
