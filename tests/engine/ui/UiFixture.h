#pragma once
// UiFixture: a World with a screen-space canvas over a 1080 x 1920 screen (one canvas unit per
// pixel), an event system, and helpers to build interface objects placed by their bottom-left
// corner, to run frames and to drive the pointer.
#include "WorldFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"

#include <string>

class UiFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        Engine::UiScreen::Set({1080, 1920});
        Engine::Input::Reset();
        Engine::GameObject& system = Engine::GameObject::Create("EventSystem");
        events = &system.AddComponent<Engine::EventSystem>();
        Engine::GameObject& root = Engine::GameObject::Create("Canvas");
        root.AddComponent<Engine::RectTransform>();
        canvas = &root.AddComponent<Engine::Canvas>();
    }

    void TearDown() override {
        Engine::Input::Reset();
        Engine::UiScreen::Reset();
    }

    /// An object under `parent` (the canvas when null) whose rectangle's bottom-left corner is at
    /// `x`, `y` of the parent's rectangle, `width` x `height`.
    Engine::RectTransform& Node(const std::string& name, float x, float y, float width, float height,
                                Engine::Transform* parent = nullptr) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(parent != nullptr ? parent : &canvas->GetTransform(), false);
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({width, height});
        return rect;
    }

    /// A node with an image and a button whose clicks go to the trace as "click <name>".
    Engine::Button& ButtonNode(const std::string& name, float x, float y, float width, float height,
                               Engine::Transform* parent = nullptr) {
        Engine::RectTransform& rect = Node(name, x, y, width, height, parent);
        rect.GetGameObject().AddComponent<Engine::UiImage>();
        Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
        button.onClick.Add(
            Engine::Listener<>::Tagged({}, &button, [this, name] { trace.Add("click " + name); }));
        return button;
    }

    void Touch(Engine::TouchPhase phase, const Engine::Vector2& position, int finger = 0) {
        Engine::Input::FeedTouch(finger, phase, position);
        RunFrames(1);
    }

    Engine::EventSystem* events = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::UiDriver driver;
};
