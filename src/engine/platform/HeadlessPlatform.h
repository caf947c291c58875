/*
 * Answers the game's questions about screen, language, data folder and kind of device from plain
 * fields that the constructor and the setters fill. Events pass through a queue from Inject to
 * PollEvents, which empties it.
 */
#pragma once
// A platform without a window: a fixed screen size, input injected by tests and the driver.
#include <deque>
#include <set>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform(Vec2 screenSize, std::string dataPath, std::string language = "English");

    void PollEvents(std::vector<InputEvent>& out) override;
    Vec2 ScreenSize() const override { return screen_; }
    Rect SafeArea() const override { return safeArea_; }
    std::string PersistentDataPath() const override { return dataPath_; }
    std::string SystemLanguage() const override { return language_; }
    PlatformKind Kind() const override { return kind_; }
    bool IsKeyHeld(int key) const override { return keysHeld_.count(key) > 0; }
    bool OpenURL(const std::string& url) override;
    // Raises a flag and nothing more; the running loop has to ask QuitRequested, and no method
    // lowers it again.
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    bool Headless() const override { return true; }
    int64_t NowTicks() const override;

    // Input for the next frame.
    void Inject(const InputEvent& e);
    void TouchDown(int64_t finger, Vec2 screen);
    void TouchUp(int64_t finger, Vec2 screen);
    void KeyDown(int key);
    void KeyUp(int key);

    void SetScreenSize(Vec2 s);
    // Not checked against the screen, and lost at the next SetScreenSize.
    void SetSafeArea(Rect r) { safeArea_ = r; }
    // Taken as it stands, so give the English name, such as "Japanese".
    void SetLanguage(std::string lang) { language_ = std::move(lang); }
    void SetKind(PlatformKind k) { kind_ = k; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    Vec2 screen_;
    Rect safeArea_;
    std::string dataPath_;
    std::string language_;
    PlatformKind kind_ = PlatformKind::Desktop;
    std::deque<InputEvent> queue_;
    // Keys pressed and not yet released, kept by Inject and independent of what has been polled.
    std::set<int> keysHeld_;
    std::vector<std::string> openedUrls_;
    bool quit_ = false;
};

}  // namespace engine
