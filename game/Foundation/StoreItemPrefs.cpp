#include "game/Foundation/StoreItemPrefs.h"

#include "engine/core/Prefs.h"

namespace Modules::Saves {

// First sight, in this order: the marker, the configured lock, no videos yet, then items paid for
// with videos are forced locked whatever their configured state; one flush at the end.
StoreItemPrefs::StoreItemPrefs(const Store::IItemSettings& settings) : _key(settings.Id()) {
    if (Engine::Prefs::HasKey(_key)) {
        return;
    }
    Engine::Prefs::SetInt(_key, 1);
    Engine::Prefs::SetInt(LockedStoreKey(), settings.IsLocked() ? 1 : 0);
    Engine::Prefs::SetInt(VideoCountStoreKey(), 0);
    if (settings.VideoAdsCount() > 0 && !settings.IsLocked()) {
        Engine::Prefs::SetInt(LockedStoreKey(), 1);
    }
    Engine::Prefs::Save();
}

bool StoreItemPrefs::IsLocked() const {
    return Engine::Prefs::GetInt(LockedStoreKey()) == 1;
}

void StoreItemPrefs::SetIsLocked(bool locked) {
    Engine::Prefs::SetInt(LockedStoreKey(), locked ? 1 : 0);
}

int32_t StoreItemPrefs::GetVideoCount() const {
    return Engine::Prefs::GetInt(VideoCountStoreKey());
}

void StoreItemPrefs::SetVideoCount(int32_t count) {
    Engine::Prefs::SetInt(VideoCountStoreKey(), count);
}

std::string StoreItemPrefs::LockedStoreKey() const {
    return _key + std::string(LockedKey);
}

std::string StoreItemPrefs::VideoCountStoreKey() const {
    return _key + std::string(VideoCountKey);
}

} // namespace Modules::Saves
