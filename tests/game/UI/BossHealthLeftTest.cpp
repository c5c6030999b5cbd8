// The lost boss fight's readout: the health left of the start, kept sensible for a damaged save,
// and following the saved health while shown.
#include "PrefsSandbox.h"
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Foundation/Saves.h"
#include "game/UI/BossHealthLeft.h"

#include <fmt/format.h>

namespace Tavrel {
namespace {

using Engine::GameObject;
using BossSaves = Modules::Saves::Saves;

class BossHealthLeftTest : public TestSupport::WorldFixture {
protected:
    // Returns the readout on an object that is still inactive. The caller can then set the saved
    // health, swap the parts or start a log capture before activating it, which is when the
    // readout first fills its label and bar.
    BossHealthLeft& Make(GameObject*& object) {
        object = &GameObject::Create("BossHealth");
        object->SetActive(false);
        text = &object->AddComponent<Engine::Text>();
        GameObject& bar = GameObject::Create("Fill");
        bar.GetTransform().SetParent(&object->GetTransform());
        fill = &bar.AddComponent<Engine::UiImage>();
        BossHealthLeft& readout = object->AddComponent<BossHealthLeft>();
        readout.SetParts(text, fill);
        return readout;
    }

    Modules::Saves::PrefsSandbox prefs;
    Engine::Text* text = nullptr;
    Engine::UiImage* fill = nullptr;
};

TEST_F(BossHealthLeftTest, ShowsTheHealthLeftClampedToTheStart) {
    struct Case {
        int start;
        int last;
        const char* label;
        float fraction;
        bool warns;
    };
    // The fraction is the clamped health over the start, for example 14 / 40 = 0.35. A start of
    // zero or less gives no usable ratio, so those rows expect an empty label, an empty bar and a
    // warning that names the saved key.
    const Case cases[] = {
        {40, 14, "BOSS HP 14 / 40", 0.35f, false},
        {40, 40, "BOSS HP 40 / 40", 1.0f, false},
        {40, 0, "BOSS HP 0 / 40", 0.0f, false},
        {40, -7, "BOSS HP 0 / 40", 0.0f, false},   // a dead boss's health in the save
        {40, 900, "BOSS HP 40 / 40", 1.0f, false}, // more left than it started with
        {0, 12, "", 0.0f, true},                   // no start health: nothing to show
        {-3, -3, "", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("start {}, last {}", c.start, c.last));
        BossSaves::StartHPBoss().SetValue(c.start);
        BossSaves::LastHPBoss().SetValue(c.last);
        GameObject* object = nullptr;
        Make(object);
        // Opened after the saves are written and before activation, so the warning checked below
        // comes from this row's readout waking up.
        Engine::LogCapture log;
        object->SetActive(true);
        EXPECT_EQ(text->GetText(), c.label);
        EXPECT_FLOAT_EQ(fill->GetFillAmount(), c.fraction);
        EXPECT_EQ(log.Contains("START_HP_BOSS"), c.warns);
        // A readout that stayed active would go on following the saved health and react to the
        // values written for the next row.
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(BossHealthLeftTest, FollowsTheSavedHealthWhileShown) {
    BossSaves::StartHPBoss().SetValue(50);
    BossSaves::LastHPBoss().SetValue(50);
    GameObject* object = nullptr;
    BossHealthLeft& readout = Make(object);
    object->SetActive(true);
    // No frame runs between this write and the checks, so the readout must react to the change
    // itself and not poll in an update.
    BossSaves::LastHPBoss().SetValue(20); // the fight's result is saved after the panel opened
    EXPECT_EQ(text->GetText(), "BOSS HP 20 / 50");
    EXPECT_EQ(readout.ShownLeft(), 20);
    object->SetActive(false);
    BossSaves::LastHPBoss().SetValue(5);
    EXPECT_EQ(text->GetText(), "BOSS HP 20 / 50") << "hidden, it does not listen";
    // The 5 written while hidden was missed, so the text can be right only if activation reads the
    // save again.
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "BOSS HP 5 / 50");
}

TEST_F(BossHealthLeftTest, WithoutItsLabelItNamesTheFieldAndStillFills) {
    BossSaves::StartHPBoss().SetValue(10);
    BossSaves::LastHPBoss().SetValue(5);
    GameObject* object = nullptr;
    BossHealthLeft& readout = Make(object);
    // Replaces the label set by Make with null and keeps the bar. This has to happen before
    // activation, when the missing field is reported.
    readout.SetParts(nullptr, fill);
    Engine::LogCapture log;
    object->SetActive(true);
    EXPECT_TRUE(log.Contains("BossHealthLeft on 'BossHealth': _text is not set"));
    // 5 of 10 left: the missing label must not stop the bar from being filled.
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.5f);
}

} // namespace
} // namespace Tavrel
