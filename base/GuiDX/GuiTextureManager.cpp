/*
 * Makes GUI textures and keeps one reference to each texture put into its two lists, one for named
 * textures and one for attachable ones. The Create methods hand a new texture to the caller and
 * keep nothing, while the Add methods also list it. Lookup, device notices and the size total walk
 * both lists, and a listed texture leaves through ReleaseTexture or ClearAll. Pointers returned
 * for listed textures carry no extra reference, so a caller who needs one beyond its listing must
 * call AddRef.
 */
#include "base/GuiDX/GuiTextureManager.h"

#include <algorithm>

#include "base/GuiDX/GuiColors.h"
#include "base/GuiDX/GuiTexture.h"

GuiTextureManager::GuiTextureManager() = default;

GuiTextureManager::~GuiTextureManager()
{
    ClearAll();
}

void GuiTextureManager::ClearAll()
{
    for (std::list<GuiTexture*>* list : {&m_named, &m_empty})
    {
        // Drops one reference per entry, so a texture that someone else has AddRef'd lives on
        // after the list forgets it.
        for (GuiTexture* texture : *list)
            texture->Release();
        list->clear();
    }
}

gui::IGuiTexture* GuiTextureManager::CreateColourTexture(int32 width, int32 height, const gui::GuiColor& colour)
{
    // Tested while still signed: a width of -1 cast to uint32 would ask for 4294967295 pixels.
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* texture = new GuiTexture();
    if (!texture->MakeColour(static_cast<uint32>(width), static_cast<uint32>(height), PackGuiColor(colour)))
    {
        // The destructor is protected, so dropping the sole reference is how a failed texture gets
        // deleted.
        texture->Release();
        return nullptr;
    }
    return texture;
}

gui::IGuiTexture* GuiTextureManager::CreateFromFile(const WString& fileName)
{
    auto* texture = new GuiTexture(fileName);
    if (!texture->LoadFile())
    {
        texture->Release();
        return nullptr;
    }
    return texture;
}

gui::IGuiTexture* GuiTextureManager::CreateEmpty()
{
    return new GuiTexture();
}

gui::IGuiTexture* GuiTextureManager::AddColourTexture(int32 width, int32 height, const gui::GuiColor& colour)
{
    gui::IGuiTexture* texture = CreateColourTexture(width, height, colour);
    if (texture)
        m_named.push_back(static_cast<GuiTexture*>(texture));
    return texture;
}

gui::IGuiTexture* GuiTextureManager::AddEmptyTexture()
{
    auto* texture = static_cast<GuiTexture*>(CreateEmpty());
    m_empty.push_back(texture);
    return texture;
}

gui::IGuiTexture* GuiTextureManager::AddAttachedTexture(IDirect3DTexture9* texture)
{
    auto* attached = static_cast<GuiTexture*>(AddEmptyTexture());
    attached->Attach(texture);
    return attached;
}

void GuiTextureManager::AddNamedTexture(gui::IGuiTexture* texture)
{
    // Only our own textures can be kept: the lists reach them by their device side.
    if (auto* own = dynamic_cast<GuiTexture*>(texture))
        m_named.push_back(own);
}

gui::IGuiTexture* GuiTextureManager::FindTexture(const WString& name) const
{
    for (const std::list<GuiTexture*>* list : {&m_named, &m_empty})
        for (GuiTexture* texture : *list)
            if (texture->HasName(name))
                return texture;
    return nullptr;
}

void GuiTextureManager::ReleaseTexture(gui::IGuiTexture* texture)
{
    if (!texture)
        return;
    for (std::list<GuiTexture*>* list : {&m_named, &m_empty})
    {
        const auto found = std::find(list->begin(), list->end(), texture);
        if (found == list->end())
            continue;
        // Read before Release, because the last Release deletes the object and its count; at a
        // count of 2 the texture stays listed.
        const bool last = (*found)->GetRefCount() == 1;
        (*found)->Release();
        if (last)
            list->erase(found);
        return;
    }
}

void GuiTextureManager::NotifyDevice(bool lost)
{
    for (std::list<GuiTexture*>* list : {&m_named, &m_empty})
        for (GuiTexture* texture : *list)
            texture->OnDeviceChange(lost);
}

uint32 GuiTextureManager::GetByteSize() const
{
    uint32 bytes = 0;
    for (const std::list<GuiTexture*>* list : {&m_named, &m_empty})
        for (const GuiTexture* texture : *list)
            bytes += texture->GetByteSize();
    return bytes;
}

GuiTextureManager* GUITEXTUREMANAGER()
{
    return GuiTextureManager::Instance();
}
