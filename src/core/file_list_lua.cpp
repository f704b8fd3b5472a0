// Lua class "FileList" and the global "SearchDir" (its lists live until the program ends).
#include "core/file_list.h"

#include "platform/luaplus/luabind_api.h"

namespace script {

// Only what is named below reaches scripts; a new method needs its own line here. Indexes pass
// through unchanged, so scripts count files from 0 to GetFileC() - 1 as well.
void FileList::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    // No constructor is bound here, so scripts get their lists from SearchDir, and the registry
    // goes on owning them.
    module(L)[class_<FileList>("FileList")
                  .def("Build", &FileList::Build)
                  .def("GetFileC", &FileList::GetFileC)
                  .def("GetFileName", &FileList::GetFileName)
                  .def("GetBaseFileName", &FileList::GetBaseFileName)
                  .def("GetExtension", &FileList::GetExtension)
                  .def("IsDirectory", &FileList::IsDirectory)
                  .def("IsHidden", &FileList::IsHidden)
                  .def("IsSystem", &FileList::IsSystem)
                  .def("IsReadOnly", &FileList::IsReadOnly)
                  .def("IsArchive", &FileList::IsArchive)
                  .def("Reset", &FileList::Reset)
                  .def("SortNumber", &FileList::SortNumber),
              def("SearchDir", &SearchDir)];
}

}  // namespace script
