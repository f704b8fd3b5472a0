// Lua class "ListWidget".
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/widgets/ui_list_widget.h"

namespace ui {

// The bound methods take and return UTF-8 text. No constructor is bound, so a script works on
// lists the program hands it and cannot create one by calling the class. UIWidget is named as the
// base, which makes its bound methods usable on a list, so that class has to be registered in the
// same Lua state first.
void RegisterListLua(lua_State* L) {
    using namespace luabind;
    using W = UIListWidget;
    // Each name is bound through a plain member pointer, so adding an overload to one of them
    // makes its line ambiguous; the wide-text forms avoid this with names of their own. Default
    // arguments do not pass through a member pointer either, so a script gives every argument, for
    // example a negative row to InsertItem to let the list choose the place.
    module(L)[class_<W, UIWidget>("ListWidget")
                  .def("SetDataFont", &W::SetDataFont)
                  .def("SetColumnFont", &W::SetColumnFont)
                  .def("SetAlignment", &W::SetAlignment)
                  .def("SetCellAlignment", &W::SetCellAlignment)
                  .def("SetItemText", &W::SetItemText)
                  .def("GetItemText", &W::GetItemText)
                  .def("SetItemIcon", &W::SetItemIcon)
                  .def("GetItemIcon", &W::GetItemIcon)
                  .def("SetItemData", &W::SetItemData)
                  .def("GetItemData", &W::GetItemData)
                  .def("ClearAllSelectedItems", &W::ClearAllSelectedItems)
                  .def("InsertItem", &W::InsertItem)
                  .def("DeleteItem", &W::DeleteItem)
                  .def("DeleteAllItems", &W::DeleteAllItems)
                  .def("AddColumn", &W::AddColumn)
                  .def("GetColumnText", &W::GetColumnText)
                  .def("SetColumnText", &W::SetColumnText)
                  .def("ClearList", &W::ClearList)
                  .def("SetVScroll", &W::SetVScroll)
                  .def("SetHScroll", &W::SetHScroll)
                  .def("GetMaxVisibleCols", &W::GetMaxVisibleCols)
                  .def("GetMaxVisibleRows", &W::GetMaxVisibleRows)
                  .def("GetColumnC", &W::GetColumnC)
                  .def("GetRowC", &W::GetRowC)
                  .def("GetItemC", &W::GetItemC)
                  .def("ReSortList", &W::ReSortList)
                  .def("SetRowHeight", &W::SetRowHeight)
                  .def("GetRowHeight", &W::GetRowHeight)
                  .def("SetColumnWidth", &W::SetColumnWidth)
                  .def("GetColumnWidth", &W::GetColumnWidth)
                  .def("ResetSliders", &W::ResetSliders)
                  .def("GetColumnSpacing", &W::GetColumnSpacing)
                  .def("SetColumnSpacing", &W::SetColumnSpacing)
                  .def("GetRowSpacing", &W::GetRowSpacing)
                  .def("SetRowSpacing", &W::SetRowSpacing)];
}

}  // namespace ui
