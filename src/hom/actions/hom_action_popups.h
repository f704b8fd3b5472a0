// The commands that open popup states and the journal: START_DIALOG[scene|end actions],
// END_DIALOG[scene], START_STORY[page|end actions], ADD_JOURNAL[entry|pages] and
// SHOW_JOURNAL[entry|pages]. Each finishes in the frame it runs; the popup it queued opens
// through the popup service.
#pragma once

namespace hom {

class HOMActionRegistry;

void RegisterPopupActions(HOMActionRegistry& registry);

}  // namespace hom
