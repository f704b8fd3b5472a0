// Lua class "Archive" and the global "CreateArchive".
#include "core/archive.h"

#include "platform/luaplus/luabind_api.h"

namespace vfs {
namespace {

// Binds Archive to Lua through luabind; scripts call AddFile through a free function that takes
// the path alone and returns its bool.
bool LuaAddFile(Archive& archive, const std::string& path) { return archive.AddFile(path); }

}  // namespace

void Archive::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    // The adopt(result) policy hands the returned archive to Lua, whose garbage collector then
    // deletes it, so C++ must not.
    module(L)[class_<Archive>("Archive")
                  .def("LoadArchive", &Archive::LoadArchive)
                  .def("SaveArchive", &Archive::SaveArchive)
                  .def("FileExists", &Archive::FileExists)
                  .def("AddFile", &LuaAddFile)
                  .def("Unpack", &Archive::Unpack),
              def("CreateArchive", &CreateArchive, adopt(result))];
}

}  // namespace vfs
