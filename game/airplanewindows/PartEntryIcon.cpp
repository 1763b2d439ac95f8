/*
 * Finds a picture for a part's list row by trying one source after another and stopping at the
 * first that loads. The part's data must resolve first, because both its icon name and its texture
 * list come from it. A failure is logged and returns before the icon is touched.
 */
#include "game/airplanewindows/PartEntryIcon.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Picture.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"

namespace
{
gui::IGuiTexture* PartIcon(const WString& folder, const WString& file)
{
    float scaleU = 1.0f, scaleV = 1.0f;
    return file.empty() ? nullptr : LoadGuiIcon(u"icon", folder, file, scaleU, scaleV);
}

WString PartListedTexture(const GameObject& part)
{
    const STDvector<String>* list = FindVariable<STDvector<String>>(part, TEXTURELIST);
    const int32* index = FindVariable<int32>(part, TEXTUREINDEX);
    // The index is checked for its sign before the cast, as -1 would turn into a huge size_t; an
    // empty result makes PartIcon skip the load.
    if (!list || !index || *index < 0 || static_cast<size_t>(*index) >= list->size())
        return WString();
    return ToWide((*list)[static_cast<size_t>(*index)]);
}
} // namespace

void UpdatePartEntryIcon(gui::Picture* icon, gui::IGuiTexture* layoutIcon, const WString& name, const WString& folder,
                         const char16_t* source)
{
    GameObjectPtr part;
    if (!DataImpl::Exists() || !DATA()->GetEntryParameters(part, DataEntryName(name), DataFolderName(folder)) || !part)
    {
        ErrorAt(source, __LINE__)->Debug(u"Can't update empty entry!");
        return;
    }
    gui::IGuiTexture* texture = nullptr;
    WString iconName;
    GetObjectIconName(iconName, part.Get(), folder);
    // A name with a path brings its own folder: "a\b\c" splits at the last backslash into folder
    // "a\b" and file "c".
    if (const size_t cut = iconName.find_last_of(u'\\'); cut != WString::npos)
        texture = PartIcon(iconName.substr(0, cut), iconName.substr(cut + 1));
    else if (!iconName.empty())
        texture = PartIcon(folder, iconName);
    if (!texture)
        texture = PartIcon(folder, PartListedTexture(*part));
    if (!texture)
        texture = PartIcon(folder, name);
    if (!texture)
        texture = layoutIcon;
    if (!texture)
    {
        ErrorAt(source, __LINE__)->ConsoleFormat(u"Icon for Objectlistentry (#) not found", name);
        return;
    }
    if (!icon)
        return;
    // The picture keeps its own scale; the scale variables handed to LoadGuiIcon end with
    // PartIcon.
    icon->SetTextureFrom(texture, icon->m_fTextureScaleU, icon->m_fTextureScaleV);
    icon->SetTextureOffset(0.0f, 0.0f);
    icon->UpdatePixelRect(true);
}
