// BaseButton takes the control on its own object, else the first among its children, inactive
// ones included, and its click reaches the derived button.
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {
namespace {

using Engine::Button;
using Engine::GameObject;

// Counts calls of the protected hook, so a test can tell whether a click on the control got
// through to the derived class.
class CountingButton final : public BaseButton {
public:
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};

class BaseButtonTest : public TestSupport::WorldFixture {
protected:
    GameObject& Child(GameObject& parent, const char* name, bool active) {
        GameObject& child = GameObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        child.SetActive(active);
        return child;
    }
};

TEST_F(BaseButtonTest, FindsTheControlOfAnInactiveChild) {
    GameObject& root = GameObject::Create("ToggleButton");
    Child(root, "Label", true);
    GameObject& hidden = Child(root, "Hidden", false);
    // The control is itself active, but its parent is not, so it is inactive in the hierarchy. A
    // search that skipped inactive objects would miss it and leave GetButton null.
    Button& control = Child(hidden, "Control", true).AddComponent<Button>();
    CountingButton& button = root.AddComponent<CountingButton>();
    RunFrames(1);
    ASSERT_EQ(button.GetButton(), &control);
    hidden.SetActive(true);
    control.Click();
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(BaseButtonTest, PrefersTheControlOnItsOwnObject) {
    GameObject& root = GameObject::Create("StoreButton");
    // The child's control is added before the root's own, so a lookup that went by order of
    // creation would return the wrong one.
    Child(root, "Inner", true).AddComponent<Button>();
    Button& own = root.AddComponent<Button>();
    CountingButton& button = root.AddComponent<CountingButton>();
    RunFrames(1);
    EXPECT_EQ(button.GetButton(), &own);
    own.Click();
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(BaseButtonTest, WithoutAControlItWarnsAndNeverClicks) {
    GameObject& root = GameObject::Create("Bare");
    CountingButton& button = root.AddComponent<CountingButton>();
    // The capture has to be open before the frame runs, because the missing control is reported
    // during that frame and exactly one warning is expected.
    Engine::LogCapture log;
    RunFrames(1);
    EXPECT_EQ(button.GetButton(), nullptr);
    EXPECT_EQ(log.Count("no Button on the object or its children"), 1) << log.Text();
}

} // namespace
} // namespace Tavrel
