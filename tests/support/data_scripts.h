// The scripts the data gives its screens, and whether a script of the data reaches what they
// call: for the checks that every script of the data runs unchanged in the data environment.
#pragma once

#include <string>
#include <vector>

namespace vt_test {

struct ScreenScript {
    std::string file;    // the .ui file, under the folder searched
    std::string widget;  // the widget's Name
    std::string key;     // the event name, or StartDragScript / EndDragScript
    std::string text;
};

// Every script of every .ui file under `root`: the widget events and a drag grip's two scripts
// of each widget, children included.
std::vector<ScreenScript> ScreenScripts(const std::string& root);

// The global names `text` reads when it runs, in the order first read, every call and field of
// what it reads answered by a stand-in that answers everything (so every branch a script takes
// by default is walked). "<does not compile>" when it does not compile.
std::vector<std::string> GlobalsRead(const std::string& text);

// The files of scripts under `root` run as data on the console's state (scripts/console.lua,
// scripts/settings.lua), each as one script of its whole text.
std::vector<ScreenScript> ScriptFiles(const std::string& root);

// The global names `text` calls anywhere in it ("Name(", not a local of it, not a keyword): for
// files of functions, whose bodies GlobalsRead does not walk.
std::vector<std::string> GlobalsCalled(const std::string& text);

// The methods `text` calls (":Name("), and of them those no class of the engine's allow-list
// offers data.
std::vector<std::string> MethodsOffTheList(const std::string& text);

// Of `names`, those a script of the data run on the console's state now (console::Console::Do)
// finds nil, or finds a function data has not.
std::vector<std::string> UnreachableFromData(const std::vector<std::string>& names);

}  // namespace vt_test
