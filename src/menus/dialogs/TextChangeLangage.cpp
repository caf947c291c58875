/*
 * Picks the text for a Text component on its own object, if there is one.
 */
#include "menus/dialogs/TextChangeLangage.h"

#include "engine/ui/Graphic.h"
#include "menus/MenuLinks.h"

void TextChangeLangage::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->text = menus::DeviceIsJapanese() ? JapaneseText : EnglishText;
}
