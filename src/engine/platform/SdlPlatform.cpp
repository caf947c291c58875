/*
 * Runs the game in an SDL window. The constructor starts SDL, opens the window and settles
 * language, data folder and kind of device; from then on PollEvents drains SDL's queue through
 * Translate, which turns what matters into engine input. Positions are brought to pixels and then
 * made relative to the letterbox, so RefreshWindowSize must run whenever the window changes. Held
 * keys, mouse buttons and fingers are tracked here, and ForgetHeld drops them when their releases
 * may not arrive. Simulate puts made-up events into SDL's queue, so they take the same path as
 * real ones.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/GamepadInput.h"
#include "engine/render/Sprite.h"
#include "engine/time/GameTime.h"

namespace engine {

namespace {

// The mouse is one pointer among the fingers; its id sits far above any finger id SDL hands out and
// below the ids the app gives to key fingers.
constexpr int64_t kMousePointerId = int64_t{1} << 39;

// The names are those SDL_GetPlatform returns; null or an unlisted name counts as a desktop.
PlatformKind KindFromName(const char* name) {
    std::string n = name ? name : "";
    if (n == "Android") return PlatformKind::Android;
    if (n == "iOS") return PlatformKind::IPhone;
    if (n == "Emscripten") return PlatformKind::Web;
    return PlatformKind::Desktop;
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Control characters such as line breaks are refused; the cast keeps UTF-8 bytes above 0x7F
    // from counting as negative.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// The largest 9:16 area, centred in the window. 1920x1080 gives a width of 607 at x 656; 360x800
// is too narrow for its height, so the width leads and the result is 360x640 at y 80. An empty
// window gives an empty rectangle.
Rect LetterboxRect(Vec2 window) {
    if (window.x <= 0 || window.y <= 0) return {};
    // Whole pixels, so the picture is never resampled by half a pixel.
    float h = std::floor(window.y), w = std::floor(h * 9.f / 16.f);
    if (w > std::floor(window.x)) {
        w = std::floor(window.x);
        h = std::floor(w * 16.f / 9.f);
    }
    return {std::floor((window.x - w) * 0.5f), std::floor((window.y - h) * 0.5f), w, h};
}

// Not clamped: a point on the bars comes out negative or beyond the letterbox's size.
Vec2 WindowToScreen(Vec2 p, Rect letterbox) { return {p.x - letterbox.x, p.y - letterbox.y}; }

// On a high-density screen a window 800 units wide may have 1600 pixels, so x 100 becomes 200. An
// axis with no size passes through unchanged, which avoids a division by zero.
Vec2 PointToPixel(Vec2 p, Vec2 window, Vec2 pixels) {
    return {window.x > 0 ? p.x * pixels.x / window.x : p.x, window.y > 0 ? p.y * pixels.y / window.y : p.y};
}

// A usable height of 1040 allows about 936, which rounds down to 928 and a width of 522. An
// unknown size, given as zero, leaves 540x960.
Vec2 DefaultWindowSize(Vec2 usable) {
    float h = 960;
    if (usable.y > 0) h = std::min(h, std::floor(usable.y * 0.9f));
    if (usable.x > 0) h = std::min(h, std::floor(usable.x * 16.f / 9.f));
    h = std::max(h, 320.f);
    // A height divisible by 16 keeps the 9:16 width whole.
    h = std::floor(h / 16.f) * 16.f;
    return {h * 9.f / 16.f, h};
}

// Yields one of two names; any language other than Japanese becomes English.
std::string LanguageName(const std::string& s) {
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A locale's language is what comes before its country, encoding or variant: "ja_JP.UTF-8".
    if (lower == "japanese" || lower.substr(0, lower.find_first_of("_-.@")) == "ja") return "Japanese";
    return "English";
}

std::string SystemLanguageName() {
    // The first variable that is set and not empty decides, even when its value names no language,
    // as "C" does.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = SDL_getenv(name); value && *value) return LanguageName(value);
    std::string result = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The name is copied into result before the list is freed, since its strings go with it.
        if (locales[0].language) result = LanguageName(locales[0].language);
        SDL_free(locales);
    }
    return result;
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : safeAreaOverride_(options.safeArea), fullscreen_(options.fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw NoDisplayError(std::string("no display: ") + SDL_GetError() + "; try --headless");
    // Without X11 or Wayland SDL falls back to drivers that draw nowhere; a window there is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver that draws nowhere is accepted when SDL_VIDEODRIVER asks for one by name. The
    // subsystems are quit by hand before each later throw, because the destructor does not run for
    // a constructor that fails.
    if (driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError("no display: neither X11 nor Wayland is available; try --headless");
    }

    Vec2 size{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    // One missing dimension is enough to replace both, so a half-given size is not mixed with the
    // default.
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect usable{};
        Vec2 desk{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            desk = {static_cast<float>(usable.w), static_cast<float>(usable.h)};
        size = DefaultWindowSize(desk);
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.x), static_cast<int>(size.y), flags);
    if (!window_) {
        // Copied before the quit, as SDL_GetError points at SDL's own text, which later SDL calls
        // may replace.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError("no display: cannot open a window (" + why + "); try --headless");
    }
    // The same 180x320 that DefaultWindowSize has as its lower bound.
    SDL_SetWindowMinimumSize(window_, 180, 320);
    RefreshWindowSize();

    // Trailing slashes go, but a path that is just "/" stays.
    dataPath_ = options.dataDir;
    while (dataPath_.size() > 1 && dataPath_.back() == '/') dataPath_.pop_back();
    // Both ways pass through LanguageName, so an option like "ja" works as well as "Japanese".
    language_ = options.language.empty() ? SystemLanguageName() : LanguageName(options.language);
    kind_ = KindFromName(SDL_GetPlatform());
}

SdlPlatform::~SdlPlatform() {
    // The controllers must close before the window and SDL's other parts go down.
    gamepads_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Keeps the window's size in two measures: mouse positions come in window units, drawing and the
// letterbox use pixels. When SDL reports no pixel size the window units serve for both.
void SdlPlatform::RefreshWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowSize_ = {static_cast<float>(w), static_cast<float>(h)};
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    pixelSize_ = {static_cast<float>(pw), static_cast<float>(ph)};
    if (pw <= 0 || ph <= 0) pixelSize_ = windowSize_;
    letterbox_ = LetterboxRect(pixelSize_);
}

void SdlPlatform::SetIcon(const SpriteImage& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    // Our pixels are 0xAARRGGBB words, which is what SDL calls ARGB8888.
    const HeldPixels pixels = icon.Pixels();
    // The surface borrows the pixels without copying, so `pixels` has to outlive it. The last
    // numbers are 32 bits per pixel and the bytes in one row.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels->data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

Rect SdlPlatform::SafeArea() const {
    if (safeAreaOverride_) return *safeAreaOverride_;
    // Measured from the letterbox's corner, not the window's, to match ScreenSize and the pointer
    // positions.
    return {0, 0, letterbox_.width, letterbox_.height};
}

void SdlPlatform::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Done at once rather than on the window event, so input translated next already uses the new
    // letterbox.
    RefreshWindowSize();
}

// True when a finger is down on a device that was listed once and is not now. A device that never
// was listed does not count as lost, which spares the made-up touch device 1 of Simulate.
bool TouchDeviceLost(const std::map<int64_t, int64_t>& fingerDevices, const std::set<int64_t>& listed,
                     const std::set<int64_t>& everListed) {
    for (const auto& [finger, device] : fingerDevices)
        if (everListed.count(device) && !listed.count(device)) return true;
    return false;
}

// Works once; after an early call the one in PollEvents does nothing.
void SdlPlatform::StartGamepads() {
    if (!gamepadsAsked_) gamepads_ = std::make_unique<GamepadInput>();
    gamepadsAsked_ = true;
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    // SDL's game controller part takes milliseconds to start, which the first frame need not wait for:
    // it starts as the second frame begins, and the controllers already plugged in are announced then.
    if (polls_ < 2 && ++polls_ == 2) StartGamepads();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    // Runs after the queue is drained, so fingers whose lift was still waiting are no longer
    // counted as held.
    CheckTouchDevices(out);
}

// Sends nothing itself: the callers add a FocusLost or DeviceReset event so the receiver can let
// go too. A key or mouse release that arrives later finds no press on record and is dropped.
void SdlPlatform::ForgetHeld() {
    // Keys released while another window has the focus never arrive: forget them.
    keysHeld_.clear();
    mouseButtons_ = 0;
    fingerDevices_.clear();
    if (gamepads_) gamepads_->ForgetHeld();
}

void SdlPlatform::CheckTouchDevices(std::vector<InputEvent>& out) {
    // SDL has no event for a touch device that goes away or resets: it drops the device's fingers
    // without lifting them. Releasing every press then is the only way no pad stays held.
    std::set<int64_t> listed;
    const int n = SDL_GetNumTouchDevices();
    for (int i = 0; i < n; ++i) listed.insert(static_cast<int64_t>(SDL_GetTouchDevice(i)));
    // Added to and never cleared, so a device that vanishes is still known as one that was listed.
    touchDevicesSeen_.insert(listed.begin(), listed.end());
    if (!TouchDeviceLost(fingerDevices_, listed, touchDevicesSeen_)) return;
    ForgetHeld();
    out.push_back({InputEvent::Type::DeviceReset, 0, {}, 0});
}

void SdlPlatform::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    // Until StartGamepads has run, controller events fall through to the default case and are
    // dropped.
    if (gamepads_ && gamepads_->Translate(e, out)) return;
    auto pointer = [&](T type, int64_t id, Vec2 pixel) {
        out.push_back({type, id, WindowToScreen(pixel, letterbox_), 0});
    };
    // Mouse positions come in window units and need scaling; the pointer helper then shifts them
    // into the letterbox.
    auto mouse = [&](int x, int y) {
        return PointToPixel({static_cast<float>(x), static_cast<float>(y)}, windowSize_, pixelSize_);
    };
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p{e.tfinger.x * pixelSize_.x, e.tfinger.y * pixelSize_.y};
            T type = e.type == SDL_FINGERDOWN ? T::PointerDown
                     : e.type == SDL_FINGERUP ? T::PointerUp
                                              : T::PointerMove;
            // Keeping the low 39 bits holds every finger id below the mouse's. Down, move and up
            // are masked alike, so they still match.
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) & (kMousePointerId - 1);
            if (type == T::PointerDown) fingerDevices_[id] = static_cast<int64_t>(e.tfinger.touchId);
            if (type == T::PointerUp) fingerDevices_.erase(id);
            pointer(type, id, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
            const uint32_t before = mouseButtons_;
            // The mask keeps the shift within the 32 bits of mouseButtons_.
            const uint32_t bit = 1u << (e.button.button & 31);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseButtons_ |= bit;
            } else {
                mouseButtons_ &= ~bit;
            }
            const Vec2 p = mouse(e.button.x, e.button.y);
            // All mouse buttons make one pointer: left down, right down, left up, right up gives a
            // PointerDown at the first and a PointerUp at the last.
            if (!before && mouseButtons_) pointer(T::PointerDown, kMousePointerId, p);
            if (before && !mouseButtons_) pointer(T::PointerUp, kMousePointerId, p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Without a button held the mouse is no pointer, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseButtons_) break;
            pointer(T::PointerMove, kMousePointerId, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            int key = e.key.keysym.sym;
            if (key == SDLK_AC_BACK) key = Key::Escape;  // the phone's back key
            if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
            if (e.type == SDL_KEYDOWN) {
                // A second press without a release between is dropped, which also keeps F11 from
                // toggling twice.
                if (!keysHeld_.insert(key).second) break;
                if (key == Key::F11) ToggleFullscreen();
                out.push_back({T::KeyDown, 0, {}, key});
            } else {
                // No press on record, for example after ForgetHeld, means no KeyUp.
                if (!keysHeld_.erase(key)) break;
                out.push_back({T::KeyUp, 0, {}, key});
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another pixel density
                    // One resize can bring more than one of these events, so the counter tells
                    // that something changed, not how often.
                    ++windowRedraws_;
                    RefreshWindowSize();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    ++windowRedraws_;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Several of these may come for one change, so a receiver can get FocusLost
                    // more than once in a row.
                    ForgetHeld();
                    out.push_back({T::FocusLost, 0, {}, 0});
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            ForgetHeld();
            out.push_back({T::FocusLost, 0, {}, 0});
            break;
        case SDL_RENDER_TARGETS_RESET:
            ++windowRedraws_;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Counted here only; the DeviceReset event sent for a lost touch device leaves this
            // counter alone.
            ++deviceResets_;
            ForgetHeld();
            out.push_back({T::DeviceReset, 0, {}, 0});
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            out.push_back({T::Quit, 0, {}, 0});
            break;
        default:
            break;
    }
}

// The event waits in SDL's queue until the next PollEvents. True means SDL accepted it, not that
// it will produce any input.
bool SdlPlatform::Simulate(const SimulatedInput& in) {
    using K = SimulatedInput::Kind;
    SDL_Event e{};
    const Uint32 windowId = SDL_GetWindowID(window_);
    switch (in.kind) {
        case K::FingerDown:
        case K::FingerMotion:
        case K::FingerUp:
            e.type = in.kind == K::FingerDown ? SDL_FINGERDOWN
                     : in.kind == K::FingerUp ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = in.finger;
            // Fractions of the window from 0 to 1, as SDL reports fingers; the mouse cases below
            // take window units instead.
            e.tfinger.x = in.position.x;
            e.tfinger.y = in.position.y;
            e.tfinger.pressure = 1;
            e.tfinger.windowID = windowId;
            break;
        case K::MouseDown:
        case K::MouseUp:
            e.type = in.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            // Marks the copy SDL makes of a touch as a mouse event, which Translate ignores.
            e.button.which = in.fromTouch ? SDL_TOUCH_MOUSEID : 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = in.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(in.position.x));
            e.button.y = static_cast<Sint32>(std::lround(in.position.y));
            break;
        // Gives a PointerMove only after a MouseDown, since Translate drops motion with no button
        // held.
        case K::MouseMotion:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            e.motion.which = in.fromTouch ? SDL_TOUCH_MOUSEID : 0;
            e.motion.x = static_cast<Sint32>(std::lround(in.position.x));
            e.motion.y = static_cast<Sint32>(std::lround(in.position.y));
            break;
        case K::KeyDown:
        case K::KeyUp:
            e.type = in.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = windowId;
            e.key.state = in.kind == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            // A repeat is dropped by Translate, so it produces no KeyDown.
            e.key.repeat = in.repeat ? 1 : 0;
            e.key.keysym.sym = in.key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(in.key);
            break;
        case K::WindowExposed:
        case K::WindowRestored:
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = windowId;
            e.window.event = in.kind == K::WindowExposed ? SDL_WINDOWEVENT_EXPOSED : SDL_WINDOWEVENT_RESTORED;
            break;
        case K::FocusLost:
        case K::WindowMinimized:
        case K::WindowHidden:
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = windowId;
            e.window.event = in.kind == K::FocusLost         ? SDL_WINDOWEVENT_FOCUS_LOST
                             : in.kind == K::WindowMinimized ? SDL_WINDOWEVENT_MINIMIZED
                                                             : SDL_WINDOWEVENT_HIDDEN;
            break;
        case K::AppWillEnterBackground:
            e.type = SDL_APP_WILLENTERBACKGROUND;
            break;
        case K::AppDidEnterBackground:
            e.type = SDL_APP_DIDENTERBACKGROUND;
            break;
        case K::RenderDeviceReset:
            e.type = SDL_RENDER_DEVICE_RESET;
            break;
        case K::Quit:
            e.type = SDL_QUIT;
            break;
    }
    return SDL_PushEvent(&e) == 1;
}

// Only http and https addresses reach the system; false covers both a refused address and one SDL
// could not open.
bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

int64_t SdlPlatform::NowTicks() const {
    // Split so that a large counter times the tick rate cannot overflow.
    const uint64_t c = SDL_GetPerformanceCounter(), f = SDL_GetPerformanceFrequency();
    const uint64_t k = static_cast<uint64_t>(GameTime::kTicksPerSecond);
    // With 10,000,000 counts per second, a counter at 25,000,000 gives 2 * k for the whole seconds
    // plus 5,000,000 * k / 10,000,000, half of k.
    return static_cast<int64_t>((c / f) * k + (c % f) * k / f);
}

}  // namespace engine
