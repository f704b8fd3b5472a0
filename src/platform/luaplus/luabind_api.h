// The one way into luabind for the engine's script bindings (every `<name>_lua.cpp` includes
// this, never luabind's own headers). luabind 0.9.1 still includes the old boost::bind, whose
// global placeholders must be asked for before any boost header; Debian's build of luabind
// carries its C++11 interface (unique_ptr registrations), and the declarations must match it.
#pragma once

#ifndef BOOST_BIND_GLOBAL_PLACEHOLDERS
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#endif
#ifndef LUABIND_USE_CXX11
#define LUABIND_USE_CXX11
#endif

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>
