/*
 * Feeds JSON to interface components through their registered type information and checks the
 * resulting fields, the problems reported and a button's call into another object. Most tests go
 * through Read, which fills one live component and then resolves the object paths it named against
 * the canvas. The last one loads a whole document through TemplateLibrary instead and inspects the
 * prototype it returns. Both routes need the interface types registered, which happens once before
 * the first test.
 */
#include "engine/ui/UiTypes.h"
#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Panel templates configure the controls by their data names; a button bound in data calls a
// method of another object of the panel when tapped.
class UiTypesTest : public UiFixture {
protected:
    // GoogleTest runs this once, before the first test of the suite, so the type information is in
    // place for every Read and for the template loader.
    static void SetUpTestSuite() { Engine::RegisterUiTypes(); }

    // Applies the JSON object in `text` to a component that already exists, adding anything wrong
    // to `problems`. Malformed JSON makes json::parse throw, which fails the test rather than
    // adding a problem.
    template <typename T>
    void Read(T& component, const char* text) {
        Engine::ReadContext context(
            "panel.json", [this](std::string_view, std::string_view pointer, std::string_view message) {
                // Kept as "<pointer>: <message>". The views are copied into a string, so the entry
                // does not depend on the reader's buffers.
                problems.push_back(std::string(pointer) + ": " + std::string(message));
            });
        Engine::TypeInfo::Of<T>().ReadFields(&component, json::parse(text), context);
        // Runs after the fields are read, because a reference is only a path until then. Paths
        // start below the canvas, so "Label" means its child of that name; the object must exist
        // before Read is called, otherwise the lookup gives null.
        context.ResolveReferences([this](std::string_view path) -> Engine::GameObject* {
            Engine::Transform* found = canvas->GetTransform().Find(path);
            return found != nullptr ? &found->GetGameObject() : nullptr;
        });
    }

    // Gathers over all the Read calls of one test. Each test gets a new fixture, so it starts
    // empty.
    std::vector<std::string> problems;
};

TEST_F(UiTypesTest, DataConfiguresControlsAndBindsButtonsToMethods) {
    Engine::RectTransform& label = Node("Label", 0.0f, 500.0f, 400.0f, 100.0f);
    Engine::Text& text = label.GetGameObject().AddComponent<Engine::Text>();
    Engine::RectTransform& play = Node("Play", 0.0f, 0.0f, 400.0f, 200.0f);
    Engine::UiImage& image = play.GetGameObject().AddComponent<Engine::UiImage>();
    Engine::Button& button = play.GetGameObject().AddComponent<Engine::Button>();
    Engine::GridLayoutGroup& grid = play.GetGameObject().AddComponent<Engine::GridLayoutGroup>();

    // The last colour byte is alpha: 0x80 is 128, so 128 / 255 is expected below.
    Read(image, R"({"color": "#FF800080", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.3,
                    "cornerRadius": 24})");
    Read(grid, R"({"cellSize": [120, 80], "constraint": "FixedColumnCount", "constraintCount": 3,
                   "childAlignment": "MiddleCenter", "padding": {"left": 10, "top": 5}})");
    // The binding names an object, a component on it, a method and the text to pass. Reading it
    // calls nothing: the label still takes "Ready" from the next Read and changes only on the tap.
    Read(button, R"({"interactable": true, "pressedColor": "#C0C0C0",
                     "onClick": [{"target": "Label", "component": "Text", "method": "SetText",
                                  "argument": "Tapped"}]})");
    Read(text, R"({"text": "Ready", "fontSize": 64, "horizontalAlignment": "Center", "wrap": false})");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    EXPECT_EQ(image.type, Engine::ImageType::Filled);
    EXPECT_EQ(image.fillMethod, Engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(image.GetColor().w, 128.0f / 255.0f);
    EXPECT_EQ(grid.constraint, Engine::GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid.childAlignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(grid.padding.left, 10.0f);
    EXPECT_FLOAT_EQ(grid.padding.top, 5.0f);
    EXPECT_EQ(text.GetText(), "Ready");
    EXPECT_EQ(text.GetHorizontalAlignment(), Engine::HorizontalAlignment::Center);

    // The driver's path starts at the root object, unlike the binding's, which is relative to the
    // canvas. Label, at y 500 to 600, lies clear of the button's 0 to 200, so it cannot take the
    // tap.
    ASSERT_TRUE(driver.Tap(loop, "Canvas/Play"));
    EXPECT_EQ(text.GetText(), "Tapped");
}

// A template's component entry keeps "type" for the component's type name, so data gives an
// image its type as "imageType".
TEST_F(UiTypesTest, AnImagesTypeReadsFromImageType) {
    Engine::UiImage& image = Node("Bar", 0, 0, 10, 10).GetGameObject().AddComponent<Engine::UiImage>();
    // The first test sets this field with "type", so a direct read accepts either key.
    Read(image, R"({"imageType": "Filled", "fillAmount": 0.25})");
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(image.type, Engine::ImageType::Filled);
}

TEST_F(UiTypesTest, BadValuesAreReportedAndKeepTheDefaults) {
    Engine::UiImage& image = Node("Image", 0, 0, 10, 10).GetGameObject().AddComponent<Engine::UiImage>();
    // An unknown enum name and a number where a sprite belongs. Two problems are expected, so the
    // first bad value must not stop the reading of the next.
    Read(image, R"({"type": "Tiled", "sprite": 5})");
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(image.type, Engine::ImageType::Simple);
    EXPECT_EQ(image.GetTexture(), nullptr);
}

// In a template an entry's "type" names its component, so an image's own type is read as
// "imageType": a bar's fill and a sliced panel can be set up in data.
TEST_F(UiTypesTest, ATemplatesImageTakesItsTypeFromImageType) {
    Engine::AssetDatabase assets;
    Engine::TemplateLibrary library(assets);
    Engine::Diagnostics diagnostics;
    // The document is passed as parsed JSON. The identifier has to be well formed, since the
    // result of Parse is dereferenced without a check.
    const Engine::GameObject* prototype = library.LoadDocument(*Engine::AssetId::Parse("template:test/bar"),
                                                               json::parse(R"({"name": "Bar", "components": [
            {"type": "RectTransform"},
            {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]})"),
                                                               "bar.json", diagnostics);
    ASSERT_NE(prototype, nullptr) << diagnostics.ToString();
    EXPECT_TRUE(diagnostics.Empty()) << diagnostics.ToString();
    // The component's name in data is "Image", while its class is UiImage.
    const auto* image = prototype->GetComponent<Engine::UiImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
}

} // namespace
