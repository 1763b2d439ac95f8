#pragma once
// The side doors beside the one host door, found in source texts without compiling: a public
// static function pointer, a function member that its library lets others set, a write into
// a member of another library's singleton, and a host installed anywhere but the
// application's two installing functions. Each finding names its file and line.
#include <string>
#include <vector>

namespace housescan
{
struct SourceFile
{
    std::string path;    // relative to the source root
    std::string library; // the library whose folder holds it
    std::string text;
};

struct Finding
{
    std::string file;
    int line = 0;
    std::string what;
};

// A public static function pointer (spelled out, by an alias of a function pointer type, or a
// std::function) that is not const: a door anyone may repaint. Found at its declaration,
// named by the member.
std::vector<Finding> PublicStaticFunctionPointers(const std::vector<SourceFile>& files);

// A static function-pointer member, or a std::function member, that a function of its own
// class assigns from one of that function's parameters: anyone may then repaint it. And a
// table's row whose function-pointer field a function sets from its parameter, where another
// library calls that function (a table filled by a setter). Found at the assignment.
std::vector<Finding> SettableFunctionMembers(const std::vector<SourceFile>& files);

// A write into a member of another library's singleton: ACCESSOR()->m_member = value, a
// compound assignment (+=, |=, ...) or an increment (++ or --, before or after), also into a
// member's own member or element (->m_a.m_b, ->m_a[i]). The singleton is another library's
// unless the writer alone declares its accessor (the headers' "Type* NAME();"). Found at the
// write, with the member and the operator.
std::vector<Finding> SingletonMemberWrites(const std::vector<SourceFile>& files);

// A host (a class on HostDoor) installed, "Host::Install(" or "HostDoor<Host>::Install(",
// outside Game::SetupGameCallbacks and Application::InstallHosts.
std::vector<Finding> HostsInstalledOutsideTheInstallers(const std::vector<SourceFile>& files);
} // namespace housescan
