// Lua class "Archive" and the global "CreateArchive".
#define BOOST_BIND_GLOBAL_PLACEHOLDERS  // luabind includes the old boost::bind
#include "core/archive.h"

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

namespace vfs {
namespace {

bool LuaAddFile(Archive& archive, const std::string& path) { return archive.AddFile(path); }

}  // namespace

void Archive::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Archive>("Archive")
                  .def("LoadArchive", &Archive::LoadArchive)
                  .def("SaveArchive", &Archive::SaveArchive)
                  .def("FileExists", &Archive::FileExists)
                  .def("AddFile", &LuaAddFile)
                  .def("Unpack", &Archive::Unpack),
              def("CreateArchive", &CreateArchive, adopt(result))];
}

}  // namespace vfs
