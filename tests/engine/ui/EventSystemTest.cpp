/*
 * Checks which control a touch reaches and which events follow from it. Touches go in one phase at
 * a time through Touch, or as whole taps and drags through the driver; buttons and listeners write
 * what they receive into the shared trace, and the test compares the joined trace with the exact
 * text expected. An empty trace therefore means that nothing fired. ScrollTest adds a masked
 * scroll view, where the same press can end as a click or as a drag. Traces are cleared between
 * steps so that each check sees only its own events.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

namespace {

using Engine::TouchPhase;
using Engine::Vector2;

class EventSystemTest : public UiFixture {
protected:
    // Destroys what SetUp and a case built, so the next case starts afresh.
    void ClearScene() {
        // Only the routing case with a second canvas creates "Over", so a name that is not found
        // is skipped. The roots must go at once, because the next SetUp builds new ones under the
        // same names.
        for (const char* name : {"Canvas", "Over", "EventSystem"}) {
            if (Engine::GameObject* root = Engine::GameObject::Find(name)) {
                Engine::Object::DestroyImmediate(root);
            }
        }
    }
};

// Two buttons overlap at (150, 150); "Top" is drawn after "Bottom". Each case changes the scene,
// then a tap lands on the overlap.
struct RoutingCase {
    const char* name;
    std::function<void(Engine::Button& bottom, Engine::Button& top, Engine::Canvas& canvas)> setUp;
    // The whole trace after the tap; empty when the press is swallowed and no button clicks.
    const char* expected;
};

TEST_F(EventSystemTest, TapGoesToTheTopMostTargetThatTakesPointers) {
    const RoutingCase cases[] = {
        {"later sibling is on top", [](auto&, auto&, auto&) {}, "click Top"},
        {"raised sibling order", [](auto& bottom, auto&, auto&) { bottom.GetTransform().SetAsLastSibling(); },
         "click Bottom"},
        {"raycast target off passes the press",
         [](auto&, auto& top, auto&) { top.template GetComponent<Engine::UiImage>()->raycastTarget = false; },
         "click Bottom"},
        {"blocksRaycasts off passes the press",
         [](auto&, auto& top, auto&) {
             // The lambda's parameters are auto, which makes the type of top dependent, so the
             // call needs the template keyword to parse.
             top.GetGameObject().template AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
         },
         "click Bottom"},
        {"interactable off swallows the press", [](auto&, auto& top, auto&) { top.SetInteractable(false); },
         ""},
        {"group not interactable swallows the press",
         [](auto&, auto& top, auto&) {
             // Unlike blocksRaycasts, this leaves Top in the way of the press: it stops there, and
             // Bottom gets no click either.
             top.GetGameObject().template AddComponent<Engine::CanvasGroup>().interactable = false;
         },
         ""},
        {"a canvas of higher sorting order is on top",
         [this](auto&, auto&, auto&) {
             // A root canvas of its own, whose button covers 0 to 400 both ways and so lies over
             // the tap at (150, 150) too.
             Engine::GameObject& over = Engine::GameObject::Create("Over");
             over.AddComponent<Engine::RectTransform>();
             Engine::Canvas& second = over.AddComponent<Engine::Canvas>();
             second.sortingOrder = 5;
             ButtonNode("Overlay", 0.0f, 0.0f, 400.0f, 400.0f, &over.GetTransform());
         },
         "click Overlay"},
    };
    // The fixture has already built a scene for this test. The loop calls SetUp itself for each
    // case, so that first scene has to go or there would be two canvases.
    ClearScene();
    for (const RoutingCase& test : cases) {
        SCOPED_TRACE(test.name);
        trace.Clear();
        SetUp();
        Engine::Button& bottom = ButtonNode("Bottom", 0.0f, 0.0f, 200.0f, 200.0f);
        // Bottom spans 0 to 200 and Top 100 to 300, so they share the square from 100 to 200 and
        // the tap lands in its middle.
        Engine::Button& top = ButtonNode("Top", 100.0f, 100.0f, 200.0f, 200.0f);
        test.setUp(bottom, top, *canvas);
        // Has the layout worked out anew before the tap, whatever the case changed.
        canvas->MarkLayoutDirty();
        driver.QueueTapAt({150.0f, 150.0f});
        driver.RunQueued(loop);
        EXPECT_EQ(trace.Joined(), test.expected);
        ClearScene();
    }
}

TEST_F(EventSystemTest, PointerDownFiresOnThePressAndClickOnlyOnAReleaseOverTheControl) {
    Engine::RectTransform& tap = Node("TapToPlay", 0.0f, 0.0f, 300.0f, 300.0f);
    tap.GetGameObject().AddComponent<Engine::UiImage>();
    auto& trigger = tap.GetGameObject().AddComponent<Engine::PointerDownTrigger>();
    trigger.onPointerDown.Add(Engine::Listener<const Engine::PointerEventData&>::Tagged(
        {}, &trigger, [this](const Engine::PointerEventData&) { trace.Add("down"); }));
    ButtonNode("Play", 500.0f, 0.0f, 300.0f, 300.0f);

    Touch(TouchPhase::Began, {100.0f, 100.0f});
    EXPECT_EQ(trace.Joined(), "down"); // before any release
    Touch(TouchPhase::Ended, {100.0f, 100.0f});
    EXPECT_EQ(trace.Joined(), "down");

    trace.Clear();
    Touch(TouchPhase::Began, {600.0f, 100.0f});
    // The press alone leaves no trace on a button; its click waits for the release.
    EXPECT_EQ(trace.Joined(), "");
    Touch(TouchPhase::Ended, {600.0f, 100.0f});
    EXPECT_EQ(trace.Joined(), "click Play");

    // Pressed on the button, released off it (no scroll view to drag): no click.
    trace.Clear();
    // Play spans 500 to 800 across and 0 to 300 up, so the release at (1000, 1000) is well outside
    // it.
    Touch(TouchPhase::Began, {600.0f, 100.0f});
    Touch(TouchPhase::Moved, {1000.0f, 1000.0f});
    Touch(TouchPhase::Ended, {1000.0f, 1000.0f});
    EXPECT_EQ(trace.Joined(), "");
}

// A scroll view over the screen's lower half with a row of three wide cells (buttons).
class ScrollTest : public EventSystemTest {
protected:
    // The base SetUp has to run first, as it makes the canvas the view hangs on. The content is
    // three cells of 540 wide, 1620 in all, and the view shows 540 of it, so just one whole cell
    // is visible at a time.
    void SetUp() override {
        EventSystemTest::SetUp();
        Engine::RectTransform& view = Node("View", 0.0f, 0.0f, 540.0f, 600.0f);
        view.GetGameObject().AddComponent<Engine::UiImage>();
        view.GetGameObject().AddComponent<Engine::Mask>();
        Engine::RectTransform& content = Node("Content", 0.0f, 0.0f, 1620.0f, 600.0f, &view.GetTransform());
        for (int i = 0; i < 3; ++i) {
            ButtonNode("Cell" + std::to_string(i), 540.0f * static_cast<float>(i), 0.0f, 540.0f, 600.0f,
                       &content.GetTransform());
        }
        scroll = &view.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll->content = Engine::Ref<Engine::RectTransform>(&content);
        // Makes one listener for each event name. An entry is the name and the pointer's x cut to
        // a whole pixel, such as "drag@300", so the trace shows where each event happened as well
        // as the order.
        const auto record = [this](const char* what) {
            return [this, what](const Engine::PointerEventData& event) {
                trace.Add(std::string(what) + "@" + std::to_string(static_cast<int>(event.position.x)));
            };
        };
        scroll->onBeginDrag.Add(
            Engine::Listener<const Engine::PointerEventData&>::Tagged({}, &trace, record("begin")));
        scroll->onDrag.Add(
            Engine::Listener<const Engine::PointerEventData&>::Tagged({}, &scroll, record("drag")));
        scroll->onEndDrag.Add(
            Engine::Listener<const Engine::PointerEventData&>::Tagged({}, &events, record("end")));
    }

    // Set by SetUp and owned by the view's game object, so it is valid only while that scene
    // exists.
    Engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, APressThatMovesPastTheThresholdDragsTheViewAndFiresNoClick) {
    // Three steps from 500 to 200 stop at 400, 300 and 200. The first already passes the
    // threshold, so the drag begins and moves in the same step at 400. The content still travels
    // the full 300 pixels, and the button under the press gives no click.
    driver.Drag(loop, {500.0f, 300.0f}, {200.0f, 300.0f}, 3);
    EXPECT_EQ(trace.Joined(), "begin@400 drag@400 drag@300 drag@200 end@200");
    EXPECT_FLOAT_EQ(scroll->GetContentPosition().x, -300.0f); // follows the finger from the press
    EXPECT_FLOAT_EQ(scroll->GetContentPosition().y, 0.0f);    // horizontal only
    EXPECT_FALSE(events->IsPointerDown());
}

TEST_F(ScrollTest, AMoveWithinTheThresholdStaysATap) {
    // Taken from the event system, so the test holds whatever the threshold is. The check below
    // makes sure that half of it is still a real movement and not just a press in place.
    const float small = events->DragThresholdPixels() * 0.5f;
    ASSERT_GT(small, 1.0f);
    driver.Drag(loop, {270.0f, 300.0f}, {270.0f + small, 300.0f}, 2);
    EXPECT_EQ(trace.Joined(), "click Cell0");
    EXPECT_FLOAT_EQ(scroll->GetContentPosition().x, 0.0f);
}

TEST_F(ScrollTest, CellsOutsideTheMaskAreNotHit) {
    // Cell1 lies right of the view, on screen but outside the mask; dragged in, it takes taps.
    EXPECT_EQ(Engine::EventSystem::RaycastTop({700.0f, 300.0f}), nullptr);
    // Moving 530 to the left brings Cell1's left edge from 540 to about 10, so the later tap at
    // 270 falls on it. Cell0, where the press began, must not click.
    driver.Drag(loop, {530.0f, 300.0f}, {0.0f, 300.0f}, 4);
    EXPECT_EQ(trace.Count("click Cell0"), 0);
    trace.Clear();
    driver.QueueTapAt({270.0f, 300.0f});
    driver.RunQueued(loop);
    EXPECT_EQ(trace.Joined(), "click Cell1");
}

TEST_F(EventSystemTest, OnlyTheFirstTouchDrivesTheInterface) {
    ButtonNode("Left", 0.0f, 0.0f, 400.0f, 400.0f);
    ButtonNode("Right", 600.0f, 0.0f, 400.0f, 400.0f);
    // Finger 0 holds Left; finger 1 taps Right: ignored. Finger 0 lifts over Left: its click.
    Touch(TouchPhase::Began, {100.0f, 100.0f}, 0);
    // The last argument is the finger's id, which tells the two touches apart.
    Touch(TouchPhase::Began, {700.0f, 100.0f}, 1);
    Touch(TouchPhase::Ended, {700.0f, 100.0f}, 1);
    EXPECT_EQ(trace.Joined(), "");
    Touch(TouchPhase::Ended, {100.0f, 100.0f}, 0);
    EXPECT_EQ(trace.Joined(), "click Left");

    // A finger still down when the followed one lifts does not take over.
    trace.Clear();
    Touch(TouchPhase::Began, {100.0f, 100.0f}, 0);
    Touch(TouchPhase::Began, {700.0f, 100.0f}, 1);
    Touch(TouchPhase::Ended, {100.0f, 100.0f}, 0);
    // Finger 0 has just lifted over its own button; clearing here leaves only what finger 1's
    // release causes to be checked.
    trace.Clear();
    Touch(TouchPhase::Ended, {700.0f, 100.0f}, 1);
    EXPECT_EQ(trace.Joined(), "");
    // With both fingers up, a fresh tap on Right must work again: ignoring finger 1 has not left
    // the event system stuck.
    RunFrames(1);
    driver.QueueTapAt({700.0f, 100.0f});
    driver.RunQueued(loop);
    EXPECT_EQ(trace.Joined(), "click Right");
}

TEST_F(EventSystemTest, DriverTapsControlsByPathAndByName) {
    Engine::RectTransform& panel = Node("Panel", 100.0f, 100.0f, 800.0f, 800.0f);
    ButtonNode("Ok", 400.0f, 400.0f, 200.0f, 100.0f, &panel.GetTransform());
    EXPECT_TRUE(driver.Tap(loop, "Canvas/Panel/Ok"));
    EXPECT_TRUE(driver.Tap(loop, "Ok"));
    EXPECT_EQ(trace.Joined(), "click Ok click Ok");
    // Tap reports false for a control under an inactive parent, just as for a name that does not
    // exist.
    panel.GetGameObject().SetActive(false);
    EXPECT_FALSE(driver.Tap(loop, "Canvas/Panel/Ok"));
    EXPECT_FALSE(driver.Tap(loop, "Missing"));
}

} // namespace
