/*
 * Turns the address macros set at build time into constants the menus share, and passes link
 * opening and the language check straight on to the engine's platform layer.
 */
#include "menus/MenuLinks.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace menus {

const char* const kUrlAppStore = TP_URL_APPSTORE;
const char* const kUrlGooglePlay = TP_URL_GOOGLEPLAY;
const char* const kUrlSocial = TP_URL_SOCIAL;
const char* const kUrlPrivacy = TP_URL_PRIVACY;
const char* const kUrlAddFriend = TP_URL_ADDFRIEND;

void OpenLink(const char* url) { (void)engine::Engine::Get().platform.OpenURL(url); }

bool DeviceIsJapanese() { return engine::Engine::Get().platform.SystemLanguage() == "Japanese"; }

}  // namespace menus
