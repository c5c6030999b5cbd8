/*
 * Connects the flow's C++ types with the names that content uses for them. Components go into the
 * engine's global type registry, while data records go into the asset database the caller passes
 * in, so the two halves are separate calls. Both belong before the loading of content that uses
 * these types.
 */
#include "game/Flow/FlowTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "game/Flow/ButtonTapToNextLevel.h"
#include "game/Flow/ButtonTapToPlay.h"
#include "game/Flow/ButtonTapToRestart.h"
#include "game/Flow/ButtonTapToWinLevel.h"
#include "game/Flow/CameraTargetFrameRate.h"
#include "game/Flow/ConfigObstacles.h"
#include "game/Flow/DataGate.h"
#include "game/Flow/DontDestroy.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameTimeManager.h"
#include "game/Flow/InitScene.h"
#include "game/Flow/Level.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Flow/NextLevel.h"
#include "game/Flow/PreInitSaves.h"
#include "game/Flow/RandomizerObjects.h"
#include "game/Flow/StartMenuLevel.h"
#include "game/Flow/TargetFrameRate.h"
#include "game/Flow/TriggerSelectNextDataGate.h"
#include "game/Flow/TuningRecord.h"
#include "game/Flow/VibrationConfig.h"

namespace Tavrel {

// The string is the name content refers to, and it is independent of the class name: renaming a
// class in C++ leaves content working as long as its string stays, while changing a string breaks
// the templates and scenes that use it. A new flow component that content should name needs its
// own line here.
void RegisterFlowTypes() {
    Engine::TypeRegistry::RegisterComponent<GameTimeManager>("GameTimeManager");
    Engine::TypeRegistry::RegisterComponent<GameConfig>("GameConfig");
    Engine::TypeRegistry::RegisterComponent<PreInitSaves>("PreInitSaves");
    Engine::TypeRegistry::RegisterComponent<TargetFrameRate>("TargetFrameRate");
    Engine::TypeRegistry::RegisterComponent<CameraTargetFrameRate>("CameraTargetFrameRate");
    Engine::TypeRegistry::RegisterComponent<GameManager>("GameManager");
    Engine::TypeRegistry::RegisterComponent<ButtonTapToPlay>("ButtonTapToPlay");
    Engine::TypeRegistry::RegisterComponent<ButtonTapToRestart>("ButtonTapToRestart");
    Engine::TypeRegistry::RegisterComponent<ButtonTapToWinLevel>("ButtonTapToWinLevel");
    Engine::TypeRegistry::RegisterComponent<NextLevel>("NextLevel");
    Engine::TypeRegistry::RegisterComponent<ButtonTapToNextLevel>("ButtonTapToNextLevel");
    Engine::TypeRegistry::RegisterComponent<StartMenuLevel>("StartMenuLevel");
    Engine::TypeRegistry::RegisterComponent<InitScene>("InitScene");
    Engine::TypeRegistry::RegisterComponent<DontDestroy>("DontDestroy");
    Engine::TypeRegistry::RegisterComponent<LevelGenerator>("LevelGenerator");
    Engine::TypeRegistry::RegisterComponent<Level>("Level");
    Engine::TypeRegistry::RegisterComponent<TriggerSelectNextDataGate>("TriggerSelectNextDataGate");
    Engine::TypeRegistry::RegisterComponent<RandomizerObjects>("RandomizerObjects");
    Engine::TypeRegistry::RegisterComponent<ConfigObstacles>("ConfigObstacles");
}

// Each record type registers itself, so its content name is kept with the type and not here. The
// records refer to one another: the tuning record's pools and default gate point to DataGate
// records, so a database that loads the tuning needs both types.
void RegisterFlowData(Engine::AssetDatabase& assets) {
    DataGate::Register(assets);
    VibrationConfig::Register(assets);
    TuningRecord::Register(assets);
}

} // namespace Tavrel
