#pragma once
// IDataConsumer: a panel component that wants the arguments it is opened with. The panel
// manager calls SetData just before the panel's Show, only when a bundle was given; the bundle
// lives for that call only (copy out what is needed). Main thread only.
#include "game/UI/IDataProvider.h"

namespace Modules::UI {

class IDataConsumer {
public:
    virtual ~IDataConsumer() = default;
    virtual void SetData(const IDataProvider& dataProvider) = 0;
};

} // namespace Modules::UI
