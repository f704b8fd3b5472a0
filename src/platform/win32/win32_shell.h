// Opening web links in the user's browser: "xdg-open" started through posix_spawn with the
// link as its one argument (no shell). Only http:// and https:// links are opened.
#pragma once

#include <string>

namespace win32 {

// True when the link is one this layer opens: an http or https scheme (any case), something
// after "//", and no control characters or spaces.
bool IsOpenableWebLink(const std::string& url);

// Starts the opener on the link without waiting for it; false when the link is refused or the
// opener cannot be started. Finished openers of earlier calls are reaped.
bool OpenWebLink(const std::string& url);

// The program run for links (default "xdg-open", looked up on PATH); tests point it elsewhere.
void SetWebLinkOpener(const std::string& program);

}  // namespace win32
