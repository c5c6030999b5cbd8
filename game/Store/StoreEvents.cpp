/*
 * Hands out the store's two notification lists; each is built on the first call that asks for it.
 */
#include "game/Store/StoreEvents.h"

namespace Modules::Store {

Engine::Callback<>& StoreEvents::OnShowRewarded() {
    static Engine::Callback<> callback;
    return callback;
}

Engine::Callback<>& StoreEvents::OnRewardedComplete() {
    static Engine::Callback<> callback;
    return callback;
}

} // namespace Modules::Store
