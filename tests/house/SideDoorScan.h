#pragma once
// The side doors beside the one host door, found in source texts without compiling: a public
// static function pointer, a function member that its library lets others set, a pointer
// planted into another library's singleton, and a host installed anywhere but the
// application's two installing functions. Each finding names its file and line.
#include <functional>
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

// Whether a library may use another (the layer order and its edges).
using MayUse = std::function<bool(const std::string& user, const std::string& used)>;

// A public static function pointer (spelled out, by an alias of a function pointer type, or a
// std::function) that is not const: a door anyone may repaint. Found at its declaration,
// named by the member.
std::vector<Finding> PublicStaticFunctionPointers(const std::vector<SourceFile>& files);

// A static function-pointer member, or a std::function member, that a function of its own
// class assigns from one of that function's parameters: anyone may then repaint it. And a
// table's row whose function-pointer field a function sets from its parameter, where another
// library calls that function (a table filled by a setter). Found at the assignment.
std::vector<Finding> SettableFunctionMembers(const std::vector<SourceFile>& files);

// A write into a member of another library's singleton (ACCESSOR()->m_member = value) that
// plants something the singleton can call through: a pointer member (m_p, m_sp, m_pfn, m_pk)
// or the value this, an address or a new object. Null and a singleton of a library the
// singleton's own may use plant no door. Accessors are the headers' "Type* NAME();".
std::vector<Finding> PlantedSingletonPointers(const std::vector<SourceFile>& files, const MayUse& mayUse);

// A host (a class on HostDoor) installed, "Host::Install(" or "HostDoor<Host>::Install(",
// outside Game::SetupGameCallbacks and Application::InstallHosts.
std::vector<Finding> HostsInstalledOutsideTheInstallers(const std::vector<SourceFile>& files);
} // namespace housescan
