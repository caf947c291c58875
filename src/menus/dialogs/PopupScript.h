#pragma once
// A general popup: a title, a body and up to four buttons; the callback hears which button was
// pressed. Only the first press counts, then the popup goes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"

class PopupScript : public engine::Script {
  public:
    engine::Text* TitleLabel = nullptr;
    engine::Text* SetumeiLabel = nullptr;
    // Captions of buttons 1 to 3; a popup may lack any of them. Button 0 keeps its own caption.
    engine::Text* Button1Label = nullptr;
    engine::Text* Button2Label = nullptr;
    engine::Text* Button3Label = nullptr;
    std::function<void(int32_t)> ParentCallBack;
    bool ButtonTouchFlg = false;

    void SetTitle(const std::string& title);
    void SetSetumei(const std::string& setumei, float fsize);
    void SetDialog(const std::string& title, const std::string& setumei, const std::string& b1,
                   const std::string& b2, const std::string& b3, float fsize);
    void SetButtonCallBack(std::function<void(int32_t)> callBack) { ParentCallBack = std::move(callBack); }

    void Button0() { Press(0); }
    void Button1() { Press(1); }
    void Button2() { Press(2); }
    void Button3() { Press(3); }

  private:
    void Press(int32_t n);
};
