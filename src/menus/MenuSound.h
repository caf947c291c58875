#pragma once
// What the menu screens ask of the sound and save services. The services live from the title scene on,
// so they are always there on these screens; the checks only keep a screen opened on its own (a tool,
// a test) from failing.
#include "core/sound/SoundTypes.h"

namespace menus {

// The sound service muted or not; with `save`, the choice is also written to the settings record and
// saved at once.
void ApplySoundSetting(bool mute, bool save);
// The saved mute setting (false when there is no save service).
bool SavedSoundMute();
// The menu click.
void PlayClick();
void PlayMenuMusic();

}  // namespace menus
