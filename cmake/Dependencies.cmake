# System libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
pkg_check_modules(XMP REQUIRED IMPORTED_TARGET libxmp)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
find_package(Boost REQUIRED)
find_package(Threads REQUIRED)

find_library(LUABIND_LIBRARY NAMES luabind REQUIRED)
find_path(LUABIND_INCLUDE_DIR luabind/luabind.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY NAMES stb)

add_library(vt_deps INTERFACE)
target_include_directories(vt_deps SYSTEM INTERFACE ${LUABIND_INCLUDE_DIR} ${STB_INCLUDE_DIR}
                           ${Boost_INCLUDE_DIRS})
target_link_libraries(vt_deps INTERFACE
  ${LUABIND_LIBRARY} PkgConfig::LUA PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::EGL
  PkgConfig::SNDFILE PkgConfig::VORBIS PkgConfig::XMP PkgConfig::FREETYPE
  PkgConfig::FONTCONFIG PkgConfig::ZLIB PkgConfig::PNG PkgConfig::JPEG Threads::Threads
  ${CMAKE_DL_LIBS})
# Debian's luabind is built with its C++11 interface (unique_ptr registrations).
target_compile_definitions(vt_deps INTERFACE LUABIND_USE_CXX11)
if(STB_LIBRARY)
  target_link_libraries(vt_deps INTERFACE ${STB_LIBRARY})
endif()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
