/*
 * Fills in the popup's captions and passes a button press on as its number. A null label is
 * skipped, so one script serves popups with fewer buttons.
 */
#include "menus/dialogs/PopupScript.h"

void PopupScript::SetTitle(const std::string& title) {
    if (TitleLabel) TitleLabel->text = title;
}

void PopupScript::SetSetumei(const std::string& setumei, float fsize) {
    if (!SetumeiLabel) return;
    SetumeiLabel->text = setumei;
    SetumeiLabel->fontSize = fsize;
}

void PopupScript::SetDialog(const std::string& title, const std::string& setumei, const std::string& b1,
                            const std::string& b2, const std::string& b3, float fsize) {
    SetTitle(title);
    SetSetumei(setumei, fsize);
    if (Button1Label) Button1Label->text = b1;
    if (Button2Label) Button2Label->text = b2;
    if (Button3Label) Button3Label->text = b3;
}

void PopupScript::Press(int32_t n) {
    if (ButtonTouchFlg) return;
    // Set before the callback, so a press made from inside it is ignored as well.
    ButtonTouchFlg = true;
    if (ParentCallBack) ParentCallBack(n);
    engine::Destroy(gameObject());
}
