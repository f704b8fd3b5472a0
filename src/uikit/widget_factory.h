// The widget factory: a .ui `Type` name (compared in lower case) makes a widget of that kind.
// The kinds of this library are built in; kinds that live in later layers (particle, biped and
// flex widgets, lists, drop-downs, ...) register a creator under their type name.
#pragma once

#include <string>

#include "core/data_limits.h"
#include "core/scripthelper.h"

namespace ui {

class UIWidget;

using WidgetCreator = UIWidget* (*)(UIWidget* parent);

// Replaces an earlier creator of the same name.
void RegisterWidgetKind(const std::string& type_name, WidgetCreator creator);
// The kind of that name (a plain widget for an unknown name), made with (parent, empty name).
UIWidget* CreateWidget(const std::string& type_name, UIWidget* parent);
// A widget from a widget table: its `Type`, then its Load. Null for anything that is not a
// table or when Load refuses it. The widget is not yet added to the parent.
// Nesting deeper than kMaxWidgetDepth is refused (null) without reading further.
UIWidget* CreateWidgetFromTable(const script::LuaObject& table, UIWidget* parent);

// What a widget tree read from data may hold (core/data_limits.h).
constexpr int kMaxWidgetDepth = limits::kWidgetDepth;
constexpr int kMaxWidgets = limits::kWidgets;
constexpr long long kMaxChildren = limits::kChildren;
// Checks a widget table before anything is made from it: the nesting depth, the number of widgets
// and children, the entries of the drop-downs', graphs' and poly-lines' lists together
// (limits::kWidgetPointsInAll), and tables that hold themselves through `Children`. False with
// the reason in `why`. `widgets`: how many the tree holds.
bool CheckWidgetTree(const script::LuaObject& table, std::string* why, int* widgets = nullptr);

}  // namespace ui
