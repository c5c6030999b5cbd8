// The "−N" over the player's crowd: a burst of losses shows as one popup with their sum.
#include "CrowdHazardFixture.h"

#include "game/Track/DamagePopup.h"
#include "game/Track/HazardLossPopup.h"

namespace HazardTesting {
namespace {

class HazardLossPopupTest : public CrowdHazardFixture {
protected:
    HazardLossPopupTest() {
        const std::string json = R"({"components": [{"type": "HazardLossPopup", "_prefTextPopup":
            "template:track/popup_loss", "_curve": [[0, 3.1], [200, 3.7]], "_window": 0.3}]})";
        Spawn(Template("template:test/loss_popup", json), Vector3(0.0f), &level->GetTransform());
    }
    static std::vector<std::string> Popups(const Crowd& crowd) {
        std::vector<std::string> texts;
        for (const auto* popup :
             crowd.GetGameObject().GetComponentsInChildren<MyUtilites::DamagePopup>(true)) {
            texts.emplace_back(popup->Text());
        }
        return texts;
    }
};

TEST_F(HazardLossPopupTest, ABurstOfLossesShowsOneSum) {
    std::vector<Vector3> places;
    for (int i = 0; i < 12; ++i) {
        places.emplace_back(0.4f * static_cast<float>(i % 4), 0.0f, 0.4f * static_cast<float>(i / 4));
    }
    Ground(0.0f, 0.0f, Vector3(7.0f, 4.0f, 10.0f));
    Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f), places);
    Crowd& others = CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 20.0f), {Vector3(0.0f)});
    Ground(0.0f, 20.0f, Vector3(7.0f, 4.0f, 4.0f));
    RunFrames(2);
    // Nine members taken over five frames, as a saw would take them, and one of another crowd.
    int taken = 0;
    for (int frame = 0; frame < 5; ++frame) {
        for (int k = 0; k < (frame < 4 ? 2 : 1); ++k) {
            Tavrel::HazardLosses::Record(*players.Humans()[static_cast<size_t>(taken++)], "saw", *level);
        }
        if (frame == 2) {
            Tavrel::HazardLosses::Record(*others.Humans()[0], "saw", *level);
        }
        RunFrames(1);
    }
    EXPECT_TRUE(Popups(players).empty()) << "the burst is still being summed";
    RunFrames(15); // past 0.3 s from the first loss
    EXPECT_EQ(Popups(players), (std::vector<std::string>{"\u22129"}));
    EXPECT_EQ(Popups(others), (std::vector<std::string>{"\u22121"}));
    const MyUtilites::DamagePopup& popup = *players.GetComponentInChildren<MyUtilites::DamagePopup>(true);
    EXPECT_GT(popup.textColor.x, 0.8f);
    EXPECT_LT(popup.textColor.y, 0.4f) << "the loss reads red";

    // A later loss is a new burst.
    Tavrel::HazardLosses::Record(*players.Humans()[static_cast<size_t>(taken)], "saw", *level);
    RunFrames(20);
    EXPECT_EQ(Popups(players).size(), 2u);
    EXPECT_EQ(Popups(players).back(), "\u22121");
}

} // namespace
} // namespace HazardTesting
