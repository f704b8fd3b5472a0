// Lua class "OXRShopState" and its getter.
#include "game/states/oxr_shop_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Binds the shop state's methods to Lua through luabind, so that the menus' event scripts, such as
// "GetStateShop():PopHelp()", can call back into C++. No constructor is bound: a script gets the
// object from GetStateShop and then calls a method on it, and that getter gives null when there is
// no shop state.
void RegisterOXRShopStateLua(lua_State* L) {
    using namespace luabind;
    // The C++ menu code writes these names inside script strings, so renaming one here also means
    // changing those strings; the compiler cannot catch a mismatch.
    module(L)[class_<OXRShopState>("OXRShopState")
                  .def("ShowTrophyNotification", &OXRShopState::ShowTrophyNotification)
                  .def("HideTrophyNotification", &OXRShopState::HideTrophyNotification)
                  .def("ShowCategoryMenu", &OXRShopState::ShowCategoryMenu)
                  .def("HideCategoryMenu", &OXRShopState::HideCategoryMenu)
                  .def("ScrollCategoryMenu", &OXRShopState::ScrollCategoryMenu)
                  .def("QueueShowFurnitureTypeMenu", &OXRShopState::QueueShowFurnitureTypeMenu)
                  .def("ShowFurnitureTypeMenu", &OXRShopState::ShowFurnitureTypeMenu)
                  .def("HideFurnitureTypeMenu", &OXRShopState::HideFurnitureTypeMenu)
                  .def("ShowMoreGames", &OXRShopState::ShowMoreGames)
                  .def("HideMoreGames", &OXRShopState::HideMoreGames)
                  .def("UpgradeItem", &OXRShopState::UpgradeItem)
                  .def("QueueRefreshRoom", &OXRShopState::QueueRefreshRoom)
                  .def("PlayNext", &OXRShopState::PlayNext)
                  .def("PopHelp", &OXRShopState::PopHelp)
                  .def("OpenMoreGame", &OXRShopState::OpenMoreGame)
                  .def("OpenURL", &OXRShopState::OpenURL),
              def("GetStateShop", &GetStateShop)];
}

}  // namespace oxr
