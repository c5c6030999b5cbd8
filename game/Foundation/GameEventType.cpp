#include "game/Foundation/GameEventType.h"
