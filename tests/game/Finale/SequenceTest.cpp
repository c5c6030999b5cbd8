// Scripted presentations: lists of steps read from data, played one step after another, the fade
// timing, overlapping playbacks, stopping, and steps whose targets or scenes are missing.
#include "game/UI/PanelFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TempTree.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/Finale/BaseSequence.h"
#include "game/Finale/BaseWinSequence.h"
#include "game/Finale/FinaleTypes.h"
#include "game/Finale/SequencePlayback.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace SequenceTesting {

using Modules::UI::TypePanelID;
using nlohmann::json;
using Tavrel::BaseWinSequence;

// A step that writes its label to the trace and ends at once.
class TraceStep final : public Tavrel::ISequence {
public:
    std::string label;
    // Steps are created by the reader from their type name, so a test cannot hand each one its
    // trace. They share this pointer, which the fixture sets before any step plays.
    static inline TestSupport::Trace* trace = nullptr;

    // There is no wait in the body, so the label is written and the step is over without needing a
    // frame. Tests rely on this when they read the trace straight after starting a list.
    Engine::Routine Do(Tavrel::SequenceSite /*site*/) override {
        trace->Add(label);
        co_return;
    }
    // Binds the JSON key to the member, so a list in a test can name each of its trace steps.
    static void Reflect(Engine::TypeBuilder<TraceStep>& type) { type.Field("label", &TraceStep::label); }
};

class SequenceTest : public PanelTesting::PanelFixture {
protected:
    // The reader finds steps by registered name, so registration has to come before the first
    // Read. The trace step goes under the name the JSON lists below use for it.
    static void SetUpTestSuite() {
        PanelFixture::SetUpTestSuite();
        Engine::RegisterTextTypes();
        Tavrel::RegisterFinaleTypes();
        Engine::TypeRegistry::Register<TraceStep, Tavrel::ISequence>("SequenceTraceStep");
    }

    // Panel(CanvasGroup, BaseWinSequence) / Icon(UiImage), Label(TextMesh), Extra.
    SequenceTest() {
        // The trace is a member of the fixture, so the shared pointer is renewed for each test and
        // cleared again in the destructor.
        TraceStep::trace = &trace;
        root = &Engine::GameObject::Create("Panel");
        group = &root->AddComponent<Engine::CanvasGroup>();
        sequence = &root->AddComponent<BaseWinSequence>();
        icon = &Child("Icon").AddComponent<Engine::UiImage>();
        // Three different colour channels with full alpha: a fade that overwrote the colour along
        // with the alpha would show up in the later checks.
        icon->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        label = &Child("Label").AddComponent<Engine::TextMesh>();
        label->color = Engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
        extra = &Child("Extra");
    }
    ~SequenceTest() override { TraceStep::trace = nullptr; }

    // Parenting to the root is what makes the child reachable by its bare name in the JSON, since
    // paths are looked up from the panel's transform.
    Engine::GameObject& Child(const char* name) {
        Engine::GameObject& child = Engine::GameObject::Create(name);
        child.GetTransform().SetParent(&root->GetTransform());
        return child;
    }

    // Reads the sequence's lists from `text`, paths against the panel's tree.
    void Read(const std::string& text) {
        // Reading problems are collected rather than failing the test here, because one test
        // expects them. The others assert that the list is empty where it matters.
        Engine::ReadContext context("panel_win.json", [this](std::string_view file, std::string_view pointer,
                                                             std::string_view message) {
            problems.push_back(std::string(file) + ": " + std::string(pointer) + ": " + std::string(message));
        });
        // Reading takes two passes: fields first, then the object paths met on the way. Without
        // the second pass the steps would have no targets.
        Engine::TypeInfo::Of<BaseWinSequence>().ReadFields(sequence, json::parse(text), context);
        context.ResolveReferences([this](std::string_view path) -> Engine::GameObject* {
            // An empty path means the panel itself, which is how "_canvasGroups": "" reaches the
            // root's group. A path that is not found resolves to null.
            if (path.empty()) {
                return root;
            }
            Engine::Transform* found = root->GetTransform().Find(path);
            return found != nullptr ? &found->GetGameObject() : nullptr;
        });
    }

    /// Runs frames until `done` holds (at most `limit`); returns the frames run.
    template <typename Done>
    int RunUntil(Done done, int limit) {
        // The condition is tested before each frame, so the result is 0 when it already holds. A
        // result equal to the limit does not tell success from running out, so callers check the
        // outcome separately.
        int frames = 0;
        while (!done() && frames < limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    Engine::GameObject* root = nullptr;
    Engine::CanvasGroup* group = nullptr;
    BaseWinSequence* sequence = nullptr;
    Engine::UiImage* icon = nullptr;
    Engine::TextMesh* label = nullptr;
    Engine::GameObject* extra = nullptr;
    std::vector<std::string> problems;
};

TEST_F(SequenceTest,
       AFadeThenAWaitThenOpeningThePanelShowsTheFadeAndOpensThePanelAfterAboutOneAndAHalfSeconds) {
    Engine::GameObject& win = Place("Win", TypePanelID::WIN);
    // The panel manager has to be running before the list reaches OpenPanel; without one that step
    // only warns, as a later test shows.
    Start(TypePanelID::NONE);
    Read(R"({"_sequences": [
        {"type": "FadeAlphaCanvasGroup", "_canvasGroups": "", "_start": 0, "_end": 1, "_time": 0.5},
        {"type": "WaitForSecond", "_time": 1},
        {"type": "OpenPanel", "_panelId": "WIN"}]})");
    ASSERT_TRUE(problems.empty()) << problems.front();

    sequence->ToInitUsual();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the start is written when the step begins";
    float previous = 0.0f;
    int frames = 0;
    int fadedAt = -1;
    // The expected length is 90 frames, so 200 ends the loop if the panel never opens and the time
    // checks below then fail.
    while (!win.IsActiveSelf() && frames < 200) {
        RunFrames(1);
        ++frames;
        EXPECT_GE(group->alpha, previous) << "frame " << frames;
        previous = group->alpha;
        // Only the first frame at full alpha is kept; later frames stay at 1 and must not move the
        // mark.
        if (fadedAt < 0 && group->alpha >= 1.0f) {
            fadedAt = frames;
        }
    }
    // 0.5 s is 30 frames: the fade writes 1 once the timer passes 0.5 s (frame 30 or 31).
    EXPECT_GE(fadedAt, 30);
    EXPECT_LE(fadedAt, 31);
    const double opened = frames * FRAME;
    EXPECT_GE(opened, 1.5);
    // The fade and the wait add up to 1.5 s, or 90 frames. The four frames of slack cover a step
    // noticing its end one frame late and the handover to the next.
    EXPECT_LE(opened, 1.5 + 4 * FRAME);
    EXPECT_EQ(manager->CurrentPanelId(), static_cast<int>(TypePanelID::WIN));
}

TEST_F(SequenceTest, AskingForTheGiftListTwicePlaysItTwiceOverlapping) {
    Read(R"({"_sequencesGift": [
        {"type": "SequenceTraceStep", "label": "shown"},
        {"type": "WaitForSecondFloat", "_time": 0.5},
        {"type": "SequenceTraceStep", "label": "done"}]})");
    sequence->ToInitGift();
    RunFrames(15); // 0.25 s
    // The second request comes while the first playback is still in its wait, and must neither
    // restart nor replace it.
    sequence->ToInitGift();
    EXPECT_EQ(trace.Joined(), "shown shown");
    RunFrames(20); // 0.58 s: the first playback is over, the second waits
    EXPECT_EQ(trace.Joined(), "shown shown done");
    // The second playback began at frame 15, so at frame 35 it had waited only a third of a
    // second. At frame 50 it has had 35 frames, more than its half second.
    RunFrames(15);
    EXPECT_EQ(trace.Joined(), "shown shown done done");
}

TEST_F(SequenceTest, StoppingTheRoutinesMidFadeLeavesTheAlphaWhereItWasAndPlaysNothingMore) {
    // Two lists fade two different targets at once, so one stop call has to reach playbacks of
    // both.
    Read(R"({"_sequences": [
                {"type": "FadeAlphaCanvasGroup", "_canvasGroups": "", "_start": 0, "_end": 1, "_time": 1},
                {"type": "SequenceTraceStep", "label": "after"}],
             "_sequencesDisable": [
                {"type": "FadeAlphaUiImage", "_image": "Icon", "_start": 1, "_end": 0, "_time": 1}]})");
    sequence->ToInitUsual();
    sequence->ToDisableWinPanel();
    RunFrames(30);
    const float alpha = group->alpha;
    const float iconAlpha = icon->GetColor().w;
    // Thirty frames are half of the one-second fade. The tolerance of 0.03 allows for nearly two
    // frames of 1/60 each.
    EXPECT_NEAR(alpha, 0.5f, 0.03f);
    EXPECT_NEAR(iconAlpha, 0.5f, 0.03f);
    sequence->ToStopRoutines();
    // Ninety frames are well past the half second each fade had left, so a routine that was still
    // alive would have finished and written "after".
    RunFrames(90);
    EXPECT_FLOAT_EQ(group->alpha, alpha);
    EXPECT_FLOAT_EQ(icon->GetColor().w, iconAlpha);
    EXPECT_EQ(trace.Joined(), "");
}

TEST_F(SequenceTest, AnEmptyListEndsAtOnceAndABaseSequencePlaysEachTimeItIsEnabled) {
    const Engine::PolyList<Tavrel::ISequence> empty;
    // With nothing to play, the handle that comes back is already finished, so code waiting on it
    // does not lose a frame.
    EXPECT_FALSE(
        Tavrel::SequencePlayback::Start(*sequence, "BaseWinSequence", "_sequences", empty).IsRunning());

    Engine::GameObject& holder = Child("Holder");
    // The holder is switched off before the component is added. Otherwise it would be enabled with
    // an empty list, before the step is in place.
    holder.SetActive(false);
    auto& player = holder.AddComponent<Tavrel::BaseSequence>();
    auto step = std::make_unique<TraceStep>();
    step->label = "played";
    player.Sequences().Add(std::move(step));
    // Two activations give two plays. No frame runs in between, so each play happens within the
    // SetActive call itself.
    holder.SetActive(true);
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(trace.Joined(), "played played");
}

// A fade over no time writes its end at once and ends the next frame, also when game time stands
// still: counting the fraction as timer / time would give 0/0 there and never leave the loop.
TEST_F(SequenceTest, AFadeOverNoTimeWritesItsEndAtOnceEvenWithTimeStopped) {
    struct Case {
        const char* step;
        // The three fades write to different components, so each case brings its own way to read
        // the alpha back.
        std::function<float()> alpha;
    };
    const Case cases[] = {
        {R"({"type": "FadeAlphaCanvasGroup", "_canvasGroups": "", "_start": 1, "_end": 0.25, "_time": 0})",
         [this] { return group->alpha; }},
        {R"({"type": "FadeAlphaUiImage", "_image": "Icon", "_start": 1, "_end": 0.25, "_time": 0})",
         [this] { return icon->GetColor().w; }},
        {R"({"type": "FadeTextColor", "_text": "Label", "_start": 1, "_end": 0.25, "_time": 0})",
         [this] { return label->color.w; }},
    };
    // Frames still run with the scale at zero, but no game time passes, so a fade that waited for
    // its timer to grow would never end.
    Engine::Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        trace.Clear();
        // Each Read replaces the list of the case before. If it appended, the earlier steps would
        // play again and "after" would be in the trace more than once.
        Read(std::string(R"({"_sequences": [)") + c.step +
             R"(, {"type": "SequenceTraceStep", "label": "after"}]})");
        sequence->ToInitUsual();
        // Checked before any frame has run: the end value is written by the starting call.
        EXPECT_FLOAT_EQ(c.alpha(), 0.25f);
        RunFrames(2);
        EXPECT_FLOAT_EQ(c.alpha(), 0.25f);
        EXPECT_EQ(trace.Joined(), "after");
    }
    // The time scale belongs to the engine's clock and not to this sequence, so it is put back
    // before the test ends.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(icon->GetColor().x, 0.2f, 1e-6f) << "the fade keeps the image's colour";
    EXPECT_NEAR(label->color.y, 0.8f, 1e-6f) << "the fade keeps the text's colour";
}

TEST_F(SequenceTest, StepsWithoutTheirTargetAreSkippedWithAWarningNamingTheListAndTheField) {
    // Leaving out a target is not a reading error: the problem list stays empty, and the steps
    // find the gap when they play. Start is not called here, so OpenPanel has no manager to ask.
    Read(R"({"_sequences": [
        {"type": "FadeAlphaCanvasGroup", "_time": 1},
        {"type": "FadeAlphaUiImage", "_time": 1},
        {"type": "FadeTextColor", "_time": 1},
        {"type": "SetActiveObject", "_objects": [null, "Extra"], "_setActive": false},
        {"type": "DestroySceneObject"},
        {"type": "OpenPanel", "_panelId": "WIN"},
        {"type": "LoadScene", "_scene": ""},
        {"type": "SequenceTraceStep", "label": "end"}]})");
    ASSERT_TRUE(problems.empty()) << problems.front();
    Engine::LogCapture log;
    sequence->ToInitUsual();
    // Exactly one frame for the whole list: the steps with nothing to work on end without waiting,
    // and only SetActiveObject takes its frame.
    EXPECT_EQ(RunUntil([this] { return !trace.Entries().empty(); }, 10), 1)
        << "SetActiveObject waits its frame";
    EXPECT_FALSE(extra->IsActiveSelf()) << "the entries that are set still change";
    for (const char* expected :
         {"'Panel' BaseWinSequence._sequences[0] FadeAlphaCanvasGroup: _canvasGroups is not set",
          "_sequences[1] FadeAlphaUiImage: _image is not set",
          "_sequences[2] FadeTextColor: _text is not set",
          "_sequences[3] SetActiveObject: _objects[0] is not set",
          "_sequences[4] DestroySceneObject: _sceneObject",
          "_sequences[5] OpenPanel: _panelId cannot open: there is no panel manager",
          "_sequences[6] LoadScene: _scene is empty"}) {
        // Exactly once each: a step that warned on every frame, or a list that restarted, would
        // fail here.
        EXPECT_EQ(log.Count(expected), 1) << expected << "\n" << log.Text();
    }

    // --validate-data names the same entries by file and field before anything plays.
    Engine::Diagnostics diagnostics;
    Engine::DataCheck check(diagnostics, "panel_win.json", "/components/1");
    sequence->CheckData(check);
    const std::string found = diagnostics.ToString();
    // Six entries against seven warnings during play. OpenPanel names a valid panel and lacks only
    // a running manager, which the data cannot show.
    EXPECT_EQ(diagnostics.Count(), 6) << found;
    for (const char* pointer :
         {"/components/1/_sequences/0/_canvasGroups", "/components/1/_sequences/1/_image",
          "/components/1/_sequences/2/_text", "/components/1/_sequences/3/_objects/0",
          "/components/1/_sequences/4/_sceneObject", "/components/1/_sequences/6/_scene"}) {
        EXPECT_NE(found.find(std::string("panel_win.json: ") + pointer), std::string::npos) << pointer << "\n"
                                                                                            << found;
    }
}

TEST_F(SequenceTest, ATargetDestroyedDuringAFadeEndsTheStepAndTheListGoesOn) {
    Read(R"({"_sequences": [
        {"type": "FadeAlphaUiImage", "_image": "Icon", "_start": 0, "_end": 1, "_time": 1},
        {"type": "DestroySceneObject", "_sceneObject": "Icon"},
        {"type": "SequenceTraceStep", "label": "end"}]})");
    Engine::LogCapture log;
    sequence->ToInitUsual();
    // Ten frames into a fade of sixty, so the icon is destroyed while the step still writes to it.
    RunFrames(10);
    Engine::Object::Destroy(&icon->GetGameObject());
    // Within these frames the fade notices the loss and ends, the next step finds its own
    // reference to the same icon empty, and the trace step plays.
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "end");
    EXPECT_EQ(log.Count("FadeAlphaUiImage: _image was destroyed during the fade"), 1) << log.Text();
    EXPECT_EQ(log.Count("DestroySceneObject: _sceneObject is not set (or was destroyed)"), 1) << log.Text();
}

TEST_F(SequenceTest, BadEntriesInTheListsAreNamedByFileAndField) {
    Read(R"({"_sequences": [{"type": "FlyAway"}, {"type": "WaitForSecondFloat", "_time": -2},
                            {"type": "FadeAlphaCanvasGroup", "_time": -1}]})");
    // Three problems and no more: the fade without a canvas group is reported for its negative
    // time only. They arrive in list order, so the checks below go by index.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(
        problems[0].find("panel_win.json: /_sequences/0/type: expected the name of a registered step type"),
        std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("panel_win.json: /_sequences/1/_time"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("panel_win.json: /_sequences/2/_time"), std::string::npos) << problems[2];
    EXPECT_EQ(sequence->Usual().Size(), 2u) << "the unknown step is left out, the clamped ones kept";
}

// The scene steps against a scene manager over a scratch build list.
TEST_F(SequenceTest, LoadingAnUnknownSceneEndsTheStepAndAKnownOneIsWaitedForThenUnloaded) {
    TestSupport::TempTree tree("sequence-scenes");
    // The build list decides which scenes can be loaded by name. "Nowhere" is not in it, while
    // "Extra" has both an entry and a file.
    tree.Write("build.json", R"({"scenes": ["Main", "Extra"]})");
    tree.Write("scenes/Main.json", R"({"objects": []})");
    tree.Write("scenes/Extra.json", R"({"objects": [{"name": "Room"}]})");
    Engine::AssetDatabase assets(std::vector<std::filesystem::path>{tree.Path()});
    Engine::TemplateLibrary library(assets);
    auto scenes = std::make_unique<Engine::SceneManager>(assets, library);
    Engine::Diagnostics diagnostics;
    ASSERT_TRUE(scenes->LoadBuildList(diagnostics));
    // Loading and unloading move on in the manager's Update, which the loop calls at the end of
    // each frame. Without the hook the steps would wait for a scene that never arrives.
    loop.SetFrameEndHook([&scenes] { scenes->Update(); });

    Read(R"({"_sequences": [
        {"type": "LoadSceneAsync", "_scene": "Nowhere"},
        {"type": "SequenceTraceStep", "label": "unknown"},
        {"type": "LoadSceneAsync", "_scene": "Extra"},
        {"type": "SequenceTraceStep", "label": "loaded"},
        {"type": "WaitForSecondFloat", "_time": 0.25},
        {"type": "UnLoadSceneAsync", "_scene": "Extra"},
        {"type": "SequenceTraceStep", "label": "unloaded"}]})");
    Engine::LogCapture log;
    sequence->ToInitUsual();
    // A failed load must not hold up the list: the next step is reached within two frames.
    EXPECT_LE(RunUntil([this] { return trace.Count("unknown") == 1; }, 10), 2);
    EXPECT_EQ(log.Count("LoadSceneAsync: _scene 'Nowhere' could not be loaded"), 1) << log.Text();
    RunUntil([this] { return trace.Count("loaded") == 1; }, 10);
    ASSERT_EQ(trace.Count("loaded"), 1);
    EXPECT_NE(scenes->GetSceneByName("Extra"), nullptr) << "the step waits until the scene is there";
    // The wait of 0.25 s takes about 15 frames, so 40 leave room for the unloading after it.
    RunUntil([this] { return trace.Count("unloaded") == 1; }, 40);
    ASSERT_EQ(trace.Count("unloaded"), 1);
    EXPECT_EQ(scenes->GetSceneByName("Extra"), nullptr);
    // The hook captures the local scene manager by reference, so it is taken off the loop while
    // the manager still exists.
    loop.SetFrameEndHook({});
}

// A pop swings past its end and settles exactly on it; without overshoot it eases out and never
// passes the end. A missing rectangle is named and skipped.
TEST_F(SequenceTest, AScaleStepPopsPastItsEndAndSettlesOnIt) {
    // The card has to exist before Read, because its path is resolved there.
    Engine::RectTransform& card = Child("Card").AddComponent<Engine::RectTransform>();
    // Only the overshoot differs between the two rounds, so the difference in the highest scale
    // comes from it alone.
    for (const float overshoot : {1.8f, 0.0f}) {
        SCOPED_TRACE(overshoot);
        trace.Clear();
        Read(
            R"({"_sequences": [{"type": "ScaleRectTransform", "_rect": {"path": "Card", "component": "RectTransform"},
                 "_start": 0.6, "_end": 1, "_time": 0.3, "_overshoot": )" +
            std::to_string(overshoot) + R"(}, {"type": "SequenceTraceStep", "label": "after"}]})");
        ASSERT_TRUE(problems.empty()) << problems.front();
        sequence->ToInitUsual();
        EXPECT_FLOAT_EQ(card.GetScale().x, 0.6f) << "the start is written at once";
        float highest = 0.0f;
        float last = 0.6f;
        bool rising = true;
        // The condition doubles as the sampler: it runs before the first frame and again after
        // each one, so the start, each step between and the final scale are all seen.
        const int frames = RunUntil(
            [&] {
                const float now = card.GetScale().x;
                highest = std::max(highest, now);
                // One drop is enough to clear the flag for good. The small margin keeps rounding
                // near the end from counting as a drop.
                rising = rising && now >= last - 1e-6f;
                last = now;
                EXPECT_FLOAT_EQ(card.GetScale().y, now) << "both axes alike";
                return !trace.Entries().empty();
            },
            60);
        // The step lasts 0.3 s, about 18 frames; reaching 60 would mean that the list never got to
        // its trace step.
        EXPECT_LT(frames, 60);
        EXPECT_FLOAT_EQ(card.GetScale().x, 1.0f);
        if (overshoot > 0.0f) {
            // The threshold lies clearly above the end value of 1, so rounding alone cannot pass
            // for a pop.
            EXPECT_GT(highest, 1.02f) << "a pop passes its end";
        } else {
            EXPECT_LE(highest, 1.0f + 1e-6f);
            EXPECT_TRUE(rising) << "an ease-out only grows";
        }
    }
    Read(R"({"_sequences": [{"type": "ScaleRectTransform", "_time": 1}]})");
    Engine::LogCapture log;
    sequence->ToInitUsual();
    RunFrames(1);
    EXPECT_EQ(log.Count("_sequences[0] ScaleRectTransform: _rect is not set"), 1) << log.Text();
}

} // namespace SequenceTesting
