// SDL events as the engine sees them: touches, the mouse, keys, pause and quit.
#include "engine/platform/SdlEventTranslator.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

// Keeps every pause callback in order, so a test sees a doubled or missing call and not just the
// last state.
class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 540×960-point window on a 2× screen, drawn with bars: the game viewport starts 20
        // pixels in from the left of the drawable.
        translator.SetGeometry({540, 960}, {1080, 1920}, {20, 0, 1040, 1920});
    }
    // The quit request belongs to Application and not to this fixture, so it would otherwise still
    // be set in the next test.
    void TearDown() override { Application::ClearQuitRequest(); }

    void Send(const SDL_Event& event) { translator.Translate(event, &world); }

    // Motion and button events use different members of the SDL_Event union, so the fields must be
    // written through the member that fits the type. The argument which tells a real mouse (0
    // here) from SDL_TOUCH_MOUSEID, the mark of mouse events that SDL makes from touches.
    static SDL_Event Mouse(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
        }
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as points like the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    World world;
    SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, PositionsAreViewportPixelsFromTheBottomLeft) {
    // Points are doubled to drawable pixels, then the 20-pixel bar is taken off: 10 * 2 - 20 = 0.
    // Y is flipped, so the top edge becomes 1920.
    EXPECT_EQ(translator.FromWindowPoint(10.0f, 0.0f), Vector2(0.0f, 1920.0f));
    EXPECT_EQ(translator.FromWindowPoint(270.0f, 960.0f), Vector2(520.0f, 0.0f));
    // Fractions scale by the drawable, not the viewport: 0.5 * 1080 - 20 = 520, and 1920 - 0.25 *
    // 1920 = 1440.
    EXPECT_EQ(translator.FromTouch(0.5f, 0.25f), Vector2(520.0f, 1440.0f));
}

TEST_F(SdlEventTranslatorTest, MouseIsTheFirstTouchAndTouchMadeMouseEventsAreDropped) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    // Input shows what was sent only after the next BeginFrame, so each check below follows a Send
    // and a BeginFrame.
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(520.0f, 960.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // What SDL makes up from a touch never reaches Input.
    Send(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
    Input::BeginFrame();
    // The button is still down and the pointer unmoved, because both the made-up motion and the
    // made-up release were dropped.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(520.0f, 960.0f));
}

TEST_F(SdlEventTranslatorTest, FingersAreTouchesWithSmallStableIds) {
    // SDL's finger ids can be any number. The translator maps them to the lowest free small id,
    // here 0 and then 1.
    Send(Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(250.0f, 960.0f));

    Send(Finger(SDL_FINGERMOTION, 42, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f));
    Input::BeginFrame();
    // A lifted finger stays listed for one frame with the phase Ended, so there are still two
    // touches.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // A new finger takes the freed id.
    Send(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches are not listed by id: finger 42 still holds id 1 and comes first, and the newcomer
    // with id 0 comes second.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(SdlEventTranslatorTest, KeysAreFedAndRepeatsIgnored) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_z;
    Send(key);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    // SDL keeps sending key-down events with repeat set while a key is held. They must not count
    // as a new press, though the key still reads as held.
    key.key.repeat = 1;
    Send(key);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));

    // Covers a sample of each kind of key, and one without an engine counterpart, which must map
    // to None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_SPACE, KeyCode::Space},    {SDLK_w, KeyCode::W},
        {SDLK_0, KeyCode::Alpha0},       {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdl, engine] : table) {
        EXPECT_EQ(SdlEventTranslator::KeyCodeOf(sdl), engine) << sdl;
    }
}

TEST_F(SdlEventTranslatorTest, FocusLossAndMinimisePauseOnceAndQuitAsksTheLoopToEnd) {
    PauseProbe& probe = world.CreateGameObject("Probe").AddComponent<PauseProbe>();
    // Leaves a button held when the pause begins, so the check below can show that it is
    // forgotten.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0) << "a pause forgets what was held";
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Four window events give two callbacks: minimising while already paused adds nothing, and
    // neither does regaining focus after the restore.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(Application::IsQuitRequested());
}

} // namespace
