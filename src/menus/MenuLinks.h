#pragma once
// The addresses the menus open outside the game; set when the game is built.
namespace menus {

extern const char* const kUrlAppStore;
extern const char* const kUrlGooglePlay;
extern const char* const kUrlSocial;
extern const char* const kUrlPrivacy;
extern const char* const kUrlAddFriend;

// Opens an address in the system browser, store or messaging app; a failure leaves the screen as it is.
void OpenLink(const char* url);
// True when the device's language is Japanese.
bool DeviceIsJapanese();

}  // namespace menus
