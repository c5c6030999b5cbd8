/*
 * Gives emitters and subscribers shared compile-time keys for the bus, so a misspelt constant
 * fails to build, while a misspelt literal just names another event. EventManager matches names by
 * their text and does not consult this class, so adding a constant creates no listener list; the
 * first StartListening with that name does. The constants come in two groups, 29 followed by 15,
 * and ALL repeats both in the same order, 29 + 15 = 44.
 */
#pragma once
// GameEventType: the catalogue of event names of the bus; each constant's value is its own name.
// Components may also emit literal names that are not listed here ("TOGGLE_SHOW_UI").
#include <array>
#include <string_view>

namespace Tavrel {

// The members are static constexpr and so implicitly inline since C++17: many sources can include
// the header without duplicate definitions. The views point at string literals, which stay valid
// for the whole run.
class GameEventType {
public:
    static constexpr std::string_view LEVEL_DID_LOAD = "LEVEL_DID_LOAD";
    static constexpr std::string_view TAP_TO_PLAY = "TAP_TO_PLAY";
    static constexpr std::string_view TAP_TO_RESTART = "TAP_TO_RESTART";
    static constexpr std::string_view TAP_TO_NEXT = "TAP_TO_NEXT";
    static constexpr std::string_view WIN = "WIN";
    static constexpr std::string_view LOSE = "LOSE";
    // Names match whole, not by prefix: emitting LOSE_BOSS does not call the listeners of LOSE, so
    // a component that handles both must subscribe to both.
    static constexpr std::string_view LOSE_BOSS = "LOSE_BOSS";
    // The text is the key, letter for letter: a component that uses a literal in place of the
    // constant must spell it exactly as here.
    static constexpr std::string_view ALL_HUMAN_IN_CROWD_PALYER_DESTROY = "ALL_HUMAN_IN_CROWD_PALYER_DESTROY";
    static constexpr std::string_view ALL_HUMAN_IN_CROWD_ENEMY_DESTROY = "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY";
    static constexpr std::string_view ALL_HUMAN_IN_CROWD_BOSS_DESTROY = "ALL_HUMAN_IN_CROWD_BOSS_DESTROY";
    static constexpr std::string_view START_BOSS_FIGHT = "START_BOSS_FIGHT";
    static constexpr std::string_view FIRST_CONTACT_WITH_ENEMY = "FIRST_CONTACT_WITH_ENEMY";
    static constexpr std::string_view UPDATE_FIGHT_POSITION = "UPDATE_FIGHT_POSITION";
    static constexpr std::string_view GATE_ACTION = "GATE_ACTION";
    static constexpr std::string_view SELECT_NEXT_DATAGATE = "SELECT_NEXT_DATAGATE";
    static constexpr std::string_view PLAYER_END_ADD = "PLAYER_END_ADD";
    static constexpr std::string_view DID_INIT_CROWD = "DID_INIT_CROWD";
    static constexpr std::string_view CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE =
        "CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE";
    static constexpr std::string_view I_READY_SELFDESTROY = "I_READY_SELFDESTROY";
    static constexpr std::string_view STAIRS_STEP_COLLISION = "STAIRS_STEP_COLLISION";
    static constexpr std::string_view ON_FINISH_STAIR = "ON_FINISH_STAIR";
    static constexpr std::string_view OPEN_BONUS_GATE = "OPEN_BONUS_GATE";
    static constexpr std::string_view OPEN_PRIZE_PANEL = "OPEN_PRIZE_PANEL";
    static constexpr std::string_view OPEN_SUITCASE = "OPEN_SUITCASE";
    static constexpr std::string_view UPDATE_CONSTANTS = "UPDATE_CONSTANTS";
    // The three INIT_CAMERA_TARGET names are separate keys with separate listener lists;
    // subscribing to one brings nothing from the other two.
    static constexpr std::string_view INIT_CAMERA_TARGET_SMOOTH_DAMP = "INIT_CAMERA_TARGET_SMOOTH_DAMP";
    static constexpr std::string_view INIT_CAMERA_TARGET_LERP = "INIT_CAMERA_TARGET_LERP";
    static constexpr std::string_view INIT_CAMERA_TARGET_SPIRAL = "INIT_CAMERA_TARGET_SPIRAL";
    static constexpr std::string_view CAMERA_NEW_STATE = "CAMERA_NEW_STATE";

    // Declared for completeness; no component emits or hears these.
    static constexpr std::string_view LEVEL_BACK = "LEVEL_BACK";
    // A different key from TAP_TO_RESTART: emitting either one does not call the other's
    // listeners.
    static constexpr std::string_view LEVEL_RESTART = "LEVEL_RESTART";
    static constexpr std::string_view LEVEL_RECOVER = "LEVEL_RECOVER";
    static constexpr std::string_view LEVEL_NEXT = "LEVEL_NEXT";
    static constexpr std::string_view LEVEL_WILL_LOAD = "LEVEL_WILL_LOAD";
    static constexpr std::string_view ALL_ENEMY_DESTROY = "ALL_ENEMY_DESTROY";
    static constexpr std::string_view MISSION_END = "MISSION_END";
    static constexpr std::string_view EMPTY_GATE = "EMPTY_GATE";
    static constexpr std::string_view PLAYER_START_MOVE = "PLAYER_START_MOVE";
    static constexpr std::string_view PLAYER_END_MOVE = "PLAYER_END_MOVE";
    static constexpr std::string_view DID_INIT_ENEMY = "DID_INIT_ENEMY";
    static constexpr std::string_view GENERATED_EQUIPMENTS = "GENERATED_EQUIPMENTS";
    static constexpr std::string_view ON_UPGRADE_PUMPING = "ON_UPGRADE_PUMPING";
    static constexpr std::string_view ON_UPGRADE_COUNT_HUMANS = "ON_UPGRADE_COUNT_HUMANS";
    // ALL must stay below the constants, because its initializer can use only members already
    // declared. A new constant needs an entry there and a larger size: a 45th entry with the size
    // left at 44 does not compile, but a size of 45 with only 44 entries builds and leaves ALL[44]
    // an empty view.
    static constexpr std::string_view CLEAR_SAVE = "CLEAR_SAVE";

    /// Every name above, in declaration order.
    static constexpr std::array<std::string_view, 44> ALL = {
        LEVEL_DID_LOAD,
        TAP_TO_PLAY,
        TAP_TO_RESTART,
        TAP_TO_NEXT,
        WIN,
        LOSE,
        LOSE_BOSS,
        ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
        ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
        ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
        START_BOSS_FIGHT,
        FIRST_CONTACT_WITH_ENEMY,
        UPDATE_FIGHT_POSITION,
        GATE_ACTION,
        SELECT_NEXT_DATAGATE,
        PLAYER_END_ADD,
        DID_INIT_CROWD,
        CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE,
        I_READY_SELFDESTROY,
        STAIRS_STEP_COLLISION,
        ON_FINISH_STAIR,
        OPEN_BONUS_GATE,
        OPEN_PRIZE_PANEL,
        OPEN_SUITCASE,
        UPDATE_CONSTANTS,
        INIT_CAMERA_TARGET_SMOOTH_DAMP,
        INIT_CAMERA_TARGET_LERP,
        INIT_CAMERA_TARGET_SPIRAL,
        CAMERA_NEW_STATE,
        LEVEL_BACK,
        LEVEL_RESTART,
        LEVEL_RECOVER,
        LEVEL_NEXT,
        LEVEL_WILL_LOAD,
        ALL_ENEMY_DESTROY,
        MISSION_END,
        EMPTY_GATE,
        PLAYER_START_MOVE,
        PLAYER_END_MOVE,
        DID_INIT_ENEMY,
        GENERATED_EQUIPMENTS,
        ON_UPGRADE_PUMPING,
        ON_UPGRADE_COUNT_HUMANS,
        CLEAR_SAVE,
    };
};

} // namespace Tavrel
