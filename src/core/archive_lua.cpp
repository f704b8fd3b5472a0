// Lua class "Archive" and the global "CreateArchive".
// Debian's luabind is built with its C++11 interface (unique_ptr registrations).
#ifndef LUABIND_USE_CXX11
#define LUABIND_USE_CXX11
#endif
#include "core/archive.h"

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

namespace vfs {
namespace {

bool LuaAddFile(Archive& archive, const std::string& path)
{
    return archive.AddFile(path);
}

} // namespace

void Archive::RegisterScriptClass(lua_State* L)
{
    using namespace luabind;
    module(L)[class_<Archive>("Archive")
                  .def("LoadArchive", &Archive::LoadArchive)
                  .def("SaveArchive", &Archive::SaveArchive)
                  .def("FileExists", &Archive::FileExists)
                  .def("AddFile", &LuaAddFile)
                  .def("Unpack", &Archive::Unpack),
              def("CreateArchive", &CreateArchive, adopt(result))];
}

} // namespace vfs
