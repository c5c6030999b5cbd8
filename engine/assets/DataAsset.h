#pragma once
// DataAsset: the base of data assets, records shared by the whole run (the tuning record, gate
// and store records, palettes, vibration settings, notification lists, ...).
//
// A data asset is not a Component and lives in no scene. The AssetDatabase builds it once from
// its `data:` file and owns it for as long as the database lives; every user asks the database
// and gets the SAME object, so a change made through one user is seen by all (some game rules
// rely on that identity). Users keep the pointer, never a copy. Main thread only.
#include "engine/assets/AssetId.h"

namespace Engine {

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset();

    /// The id it was loaded from; the empty id for a record made in code.
    const AssetId& Id() const { return _id; }

protected:
    // Copies only by subclasses, so a record cannot be sliced through the base.
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;

private:
    friend class AssetDatabase;

    AssetId _id;
};

} // namespace Engine
