/*
 * Translates input codes to key names and back through two maps filled together on first use. Both
 * lookups begin with InitKeyNameTable, so callers need no set-up call. The forward map is filled
 * first and the reverse map is derived from it, which keeps the two in step.
 */
#include "base/application/input/KeyNames.h"

#include <string_view>
#include <unordered_map>

namespace
{
// Hashes a view of the characters, so std::hash needs no specialisation for WString itself.
struct WStringHash
{
    std::size_t operator()(const WString& text) const { return std::hash<std::u16string_view>{}(text); }
};

using CodeToName = std::unordered_map<int32, WString, std::hash<int32>, std::equal_to<int32>,
                                      StrAllocator<std::pair<const int32, WString>>>;
using NameToCode = std::unordered_map<WString, int32, WStringHash, std::equal_to<WString>,
                                      StrAllocator<std::pair<const WString, int32>>>;

CodeToName g_codeToName;
NameToCode g_nameToCode;
bool g_bTableBuilt = false;

struct KeyRow
{
    int32 code;
    const char16_t* name;
};

// A name may stand only once among these and the generated names, since a repeat would leave just
// one of its codes in g_nameToCode. Names must be lower case because GetKeyCode folds its input
// before the search.
constexpr KeyRow kNamedKeys[] = {
    {0, u"none"},           {8, u"back"},          {9, u"tab"},
    {13, u"return"},        {27, u"escape"},       {20, u"capslock"},
    {16, u"shift"},         {17, u"control"},      {18, u"menu"},
    {91, u"lwin"},          {92, u"rwin"},         {93, u"apps"},
    {186, u"semicolon"},    {187, u"equals"},      {188, u"comma"},
    {189, u"minus"},        {190, u"period"},      {191, u"slash"},
    {192, u"backquote"},    {219, u"openbracket"}, {220, u"backslash"},
    {221, u"closebracket"}, {222, u"quote"},       {32, u"space"},
    {33, u"prior"},         {34, u"next"},         {35, u"end"},
    {36, u"home"},          {37, u"left"},         {38, u"up"},
    {39, u"right"},         {40, u"down"},         {45, u"insert"},
    {46, u"delete"},        {144, u"numlock"},     {145, u"scrolllock"},
    {44, u"printscreen"},   {19, u"pause"},        {106, u"multiply"},
    {107, u"add"},          {109, u"subtract"},    {110, u"decimal"},
    {111, u"divide"},       {256, u"mousel"},      {257, u"mousem"},
    {258, u"mouser"},
};

void AddRow(int32 code, WString name)
{
    g_codeToName[code] = std::move(name);
}
} // namespace

void InitKeyNameTable()
{
    if (g_bTableBuilt)
        return;
    for (const KeyRow& row : kNamedKeys)
        AddRow(row.code, row.name);
    for (int32 i = 0; i < 10; ++i)
        AddRow(48 + i, WString(1, char16_t(u'0' + i)));
    for (int32 i = 0; i < 26; ++i)
        AddRow(65 + i, WString(1, char16_t(u'a' + i)));
    for (int32 i = 0; i < 10; ++i)
        AddRow(96 + i, u"numpad" + WString(1, char16_t(u'0' + i)));
    // The codes 112 to 123 become f1 to f12: i = 8 gives "f9" at 120, while i = 9 adds the "1" and
    // then 10 % 10 = 0, so "f10" at 121.
    for (int32 i = 0; i < 12; ++i)
    {
        WString name = u"f";
        if (i + 1 >= 10)
            name += u'1';
        name += char16_t(u'0' + (i + 1) % 10);
        AddRow(112 + i, name);
    }
    for (const auto& [code, name] : g_codeToName)
        g_nameToCode[name] = code;
    g_bTableBuilt = true;
}

WString GetKeyName(int32 code)
{
    InitKeyNameTable();
    const auto it = g_codeToName.find(code);
    return it == g_codeToName.end() ? WString() : it->second;
}

// A result of 0 does not tell an unknown name from "none", whose own code is 0.
int32 GetKeyCode(WString& name)
{
    InitKeyNameTable();
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    const auto it = g_nameToCode.find(name);
    return it == g_nameToCode.end() ? 0 : it->second;
}
