#pragma once
// The dialogs as templates, created under game select's dialog canvas when their button is pressed.
#include "engine/scene/Template.h"

// The settings dialog (SettingDialogScript): sound switch, social-media and privacy-policy links.
engine::Template SettingDialogTemplate();
// The messaging-app dialog (LineDialogScript): the add-friend link.
engine::Template LineDialogTemplate();
// A popup (PopupScript) with 1 to 4 buttons in a row; button 0 reads "OK".
engine::Template PopupTemplate(int buttonCount);
