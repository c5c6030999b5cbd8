// The panel manager: which panel shows, what the stack and the history hold, and how destroyable
// panels come back from their templates.
#include "PanelFixture.h"

#include "engine/core/LogCapture.h"
#include "game/UI/OpenPanelById.h"

namespace Modules::UI {
namespace {

using PanelTesting::PanelFixture;

class UITest : public PanelFixture {};

TEST_F(UITest, StartUpOpensTheInitialPanelAndASecondManagerRemovesItself) {
    Engine::GameObject& start = Place("Start", TypePanelID::START);
    Engine::GameObject& gameplay = Place("Gameplay", TypePanelID::GAMEPLAY);
    Start(TypePanelID::START);
    EXPECT_EQ(UI::Instance(), manager);
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::START));
    EXPECT_TRUE(start.IsActiveSelf());
    EXPECT_FALSE(gameplay.IsActiveSelf());
    EXPECT_EQ(trace.Joined(), "show Start changed 1");
    // The canvas now belongs to the scene that is kept across scene loads, so the panels under it
    // outlive a change of scene.
    EXPECT_EQ(&canvas->GetScene(), &world.GetDontDestroyOnLoadScene());

    Engine::GameObject& second = Engine::GameObject::Create("SecondCanvas");
    // The Ref turns false once its object is destroyed. `second` itself dangles after the
    // AddComponent below, because the manager removes its object within that call, so only the Ref
    // may be asked.
    const Engine::Ref<Engine::GameObject> secondRef(second);
    second.AddComponent<UI>();
    EXPECT_FALSE(secondRef) << "a second manager destroys its own object";
    EXPECT_EQ(UI::Instance(), manager);
}

TEST_F(UITest, OnlyTheTopShowsAndReopeningAPanelUnwindsTheStackDownToIt) {
    Engine::GameObject& start = Place("Start", TypePanelID::START);
    Engine::GameObject& gameplay = Place("Gameplay", TypePanelID::GAMEPLAY);
    Engine::GameObject& win = Place("Win", TypePanelID::WIN);
    Start(TypePanelID::START);
    Open(TypePanelID::GAMEPLAY);
    Open(TypePanelID::WIN);
    EXPECT_EQ(Stack(), Ids({TypePanelID::START, TypePanelID::GAMEPLAY, TypePanelID::WIN}));
    EXPECT_FALSE(start.IsActiveSelf());
    EXPECT_FALSE(gameplay.IsActiveSelf());
    EXPECT_TRUE(win.IsActiveSelf());

    trace.Clear();
    // START lies at the bottom of START, GAMEPLAY, WIN, so both entries above it are dropped. The
    // trace has one hide, for Win, since Gameplay was already hidden when Win opened.
    Open(TypePanelID::START);
    EXPECT_EQ(Stack(), Ids({TypePanelID::START}));
    EXPECT_TRUE(start.IsActiveSelf());
    EXPECT_FALSE(win.IsActiveSelf());
    EXPECT_EQ(trace.Joined(), "hide Win show Start changed 1");
}

TEST_F(UITest, OpeningTheTopPanelAgainShowsItAgainWithTheNewDataWithoutHidingIt) {
    Engine::GameObject& win = Place("Win", TypePanelID::WIN);
    Start(TypePanelID::START); // nothing has id START: nothing shows
    EXPECT_TRUE(Stack().empty());
    manager->Open(TypePanelID::WIN, DataProvider(true));
    manager->Open(TypePanelID::WIN, DataProvider(false));
    // The leading "changed 1" comes from start-up, which notifies even though no panel has that
    // id. The second Open adds just the new data and a notice: no hide, and no second "show Win"
    // either.
    EXPECT_EQ(trace.Joined(), "changed 1 show Win data true Win changed 3 data false Win changed 3");
    EXPECT_EQ(Stack(), Ids({TypePanelID::WIN}));
    EXPECT_TRUE(win.IsActiveSelf());
    // A hide put off to the end of a frame would show up only now, so the panel is checked again
    // after two frames.
    RunFrames(2);
    EXPECT_TRUE(win.IsActiveSelf());
}

TEST_F(UITest, BackReopensTheNearestDifferentPanelAndAddsItToTheHistory) {
    Place("Start", TypePanelID::START);
    Engine::GameObject& win = Place("Win", TypePanelID::WIN);
    Engine::GameObject& rate = Place("RateUs", TypePanelID::RATEUS);
    Start(TypePanelID::START);
    Open(TypePanelID::WIN);
    Open(TypePanelID::RATEUS);
    manager->Back();
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::WIN));
    EXPECT_TRUE(win.IsActiveSelf());
    EXPECT_FALSE(rate.IsActiveSelf());
    EXPECT_EQ(Stack(), Ids({TypePanelID::START, TypePanelID::WIN}));
    // The ids opened are START, WIN, RATEUS and, through Back, WIN again. The history here holds
    // the last two, so Back counts as an opening, whereas the stack merely loses RATEUS.
    EXPECT_EQ(manager->History(), Ids({TypePanelID::RATEUS, TypePanelID::WIN}));

    // Unwinds the stack to START alone, while the history still names WIN. That the next Back does
    // nothing shows it goes by the stack and not by the history.
    Open(TypePanelID::START);
    trace.Clear();
    manager->Back(); // nothing below the start panel
    EXPECT_EQ(Stack(), Ids({TypePanelID::START}));
    EXPECT_TRUE(trace.Entries().empty()) << trace.Joined();
}

TEST_F(UITest, TheHistoryKeepsTheLastIdsUpToItsCapacity) {
    struct Case {
        int capacity;
        std::vector<TypePanelID> opened; // after the initial START
        std::vector<int> history;
        TypePanelID previous;
    };
    // The expected previous id is the oldest one kept, not always the one opened just before. With
    // capacity 3 the history is START, GAMEPLAY, WIN and the previous id is START; with capacity 2
    // START has dropped out, so it is GAMEPLAY; with capacity 1 it is the current WIN itself.
    const std::vector<Case> cases = {
        {2,
         {TypePanelID::GAMEPLAY, TypePanelID::WIN},
         Ids({TypePanelID::GAMEPLAY, TypePanelID::WIN}),
         TypePanelID::GAMEPLAY},
        {2, {}, Ids({TypePanelID::START}), TypePanelID::START},
        {3,
         {TypePanelID::GAMEPLAY, TypePanelID::WIN},
         Ids({TypePanelID::START, TypePanelID::GAMEPLAY, TypePanelID::WIN}),
         TypePanelID::START},
        {1, {TypePanelID::GAMEPLAY, TypePanelID::WIN}, Ids({TypePanelID::WIN}), TypePanelID::WIN},
    };
    for (const Case& test : cases) {
        Engine::GameObject& object = Engine::GameObject::Create("Manager");
        // The object is inactive while the component is added, so the initial id and the capacity
        // are in place before activation starts the manager and opens START.
        object.SetActive(false);
        UI& ui = object.AddComponent<UI>();
        ui.SetInitPanelId(static_cast<int>(TypePanelID::START));
        ui.SetMaxCountHistory(test.capacity);
        object.SetActive(true);
        for (const TypePanelID id : test.opened) {
            // No panel is placed in this test, so these ids enter the history although nothing can
            // show for them.
            ui.Open(id);
        }
        EXPECT_EQ(ui.History(), test.history) << "capacity " << test.capacity;
        EXPECT_EQ(ui.GetPreviousPanelId(), static_cast<int>(test.previous)) << "capacity " << test.capacity;
        Engine::Object::DestroyImmediate(&object); // the next case registers its own manager
    }
}

TEST_F(UITest, ADestroyablePanelIsDestroyedAfterHidingAndMadeAnewFromItsTemplate) {
    Place("Start", TypePanelID::START);
    Place("RateUs", TypePanelID::RATEUS);
    // The last argument makes Win destroyable. Store below goes without it, and the test contrasts
    // the two: one is rebuilt at each opening, the other kept.
    Template("Win", TypePanelID::WIN, true);
    Template("Store", TypePanelID::STORE);
    Start(TypePanelID::START);

    Open(TypePanelID::WIN);
    ASSERT_EQ(CountUnderCanvas("Win"), 1);
    Engine::GameObject* created = Engine::GameObject::Find("Win");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->GetTransform().GetParent()->GetGameObject(), canvas);
    EXPECT_EQ(created->GetTransform().GetLocalPosition(), Engine::Vector3(0.0f, 5.0f, 0.0f))
        << "the template's local placement under the canvas";
    // Held as a Ref because `created` dangles once the panel is destroyed, and the checks below
    // ask exactly when that happens.
    const Engine::Ref<Engine::GameObject> firstWin(created);

    trace.Clear();
    Open(TypePanelID::RATEUS);
    EXPECT_EQ(trace.Joined(), "hide Win show RateUs changed 9");
    EXPECT_TRUE(firstWin) << "destroyed only once its hide has run to the end of the frame";
    // The hide is traced at once, but "destroy Win" comes only when the frame ends, so code
    // running in the same frame as the hide may still reach the panel.
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "hide Win show RateUs changed 9 destroy Win");
    EXPECT_FALSE(firstWin);

    // The stack is START, WIN, RATEUS and holds ids, not objects. Back can therefore reach WIN
    // with its panel gone, and a new one is made from the template.
    manager->Back(); // the stack remembers the destroyed panel's id
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::WIN));
    EXPECT_EQ(CountUnderCanvas("Win"), 1);
    Engine::GameObject* again = Engine::GameObject::Find("Win");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsActiveSelf());
    EXPECT_EQ(Stack(), Ids({TypePanelID::START, TypePanelID::WIN}));

    // A panel without IDestroyable is made once and reused.
    Open(TypePanelID::STORE);
    const Engine::Ref<Engine::GameObject> store(Engine::GameObject::Find("Store"));
    Open(TypePanelID::START);
    // Gives a frame in which a destroyable panel would vanish, so that finding the same Store
    // object afterwards proves it was reused.
    RunFrames(1);
    Open(TypePanelID::STORE);
    EXPECT_TRUE(store);
    EXPECT_EQ(Engine::GameObject::Find("Store"), store.Get());
    EXPECT_EQ(CountUnderCanvas("Store"), 1);
}

TEST_F(UITest, AnIdWithoutPanelOpensNothingButStillNotifies) {
    Engine::GameObject& start = Place("Start", TypePanelID::START);
    Start(TypePanelID::START);
    trace.Clear();
    // The stack stays as it was, so START remains the current id although its panel is now hidden.
    // Listeners are told 42, an id that CurrentPanelId() does not return.
    manager->Open(42);
    EXPECT_FALSE(start.IsActiveSelf()) << "the previous top is hidden nonetheless";
    EXPECT_EQ(Stack(), Ids({TypePanelID::START}));
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::START));
    EXPECT_EQ(trace.Joined(), "hide Start changed 42");
}

TEST_F(UITest, CreateSinglePanelMakesAFreshPanelOutsideTheStack) {
    Place("Start", TypePanelID::START);
    Template("Prise", TypePanelID::PRISE);
    Start(TypePanelID::START);
    trace.Clear();
    manager->CreateSinglePanel(static_cast<int>(TypePanelID::PRISE), DataProvider(true));
    // The second call makes another Prise instead of reusing the first, and without a data
    // provider the trace shows no data entry for it.
    manager->CreateSinglePanel(static_cast<int>(TypePanelID::PRISE));
    EXPECT_EQ(CountUnderCanvas("Prise"), 2);
    EXPECT_EQ(trace.Joined(), "show Prise data true Prise show Prise")
        << "no panel is hidden, nothing notified";
    EXPECT_EQ(Stack(), Ids({TypePanelID::START}));

    Engine::LogCapture log;
    // STORE, id 6, was given no template in this test, so the call must log that id once and carry
    // on.
    manager->CreateSinglePanel(static_cast<int>(TypePanelID::STORE));
    EXPECT_EQ(log.Count("no panel template has the id 6"), 1) << log.Text();
}

TEST_F(UITest, OpenPanelByIdOpensItsPanelThroughTheManager) {
    Place("Start", TypePanelID::START);
    Engine::GameObject& store = Place("Store", TypePanelID::STORE);
    Start(TypePanelID::START);
    // The button stands outside the canvas, so the opener has to find the manager without going
    // through its own parents.
    Engine::GameObject& button = Engine::GameObject::Create("StoreButton");
    OpenPanelById& opener = button.AddComponent<OpenPanelById>();
    opener.SetId(TypePanelID::STORE);
    opener.OnClick();
    EXPECT_TRUE(store.IsActiveSelf());
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::STORE));
}

// The first panel's template is missing, so nothing opens: going back and asking for the current
// panel say so and change nothing (no read of an empty stack).
TEST_F(UITest, BackAndTheCurrentPanelOnAnEmptyStackAreLoggedAndDoNothing) {
    // Captures from before start-up, so the counts of one below also rule out the same message
    // being logged by Start or by Back.
    Engine::LogCapture log;
    Start(TypePanelID::START);
    ASSERT_TRUE(Stack().empty());
    manager->Back();
    EXPECT_TRUE(Stack().empty());
    // With nothing open the answer is NONE, and asking logs its own message, apart from the one
    // Back leaves.
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::NONE));
    EXPECT_EQ(log.Count("Back() with no open panel"), 1) << log.Text();
    EXPECT_EQ(log.Count("current panel with none open"), 1) << log.Text();
}

} // namespace
} // namespace Modules::UI
