// DataProvider: the first argument of exactly the asked type, unpacked, or the type's default.
#include "game/UI/DataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Modules::UI {
namespace {

struct Reward {
    int coins = 0;
};

TEST(DataProviderTest, FindsTheFirstArgumentOfExactlyTheAskedType) {
    const auto reward = std::make_shared<Reward>(Reward{40});
    const DataProvider data(7, false, true, std::string("gift"), 2.5f, reward, 9);
    const IDataProvider& provider = data;
    EXPECT_EQ(provider.GetData<int>(), 7) << "the first int";
    EXPECT_FALSE(provider.GetData<bool>()) << "the first bool, even though it is false";
    EXPECT_EQ(provider.GetData<std::string>(), "gift");
    EXPECT_FLOAT_EQ(provider.GetData<float>(), 2.5f);
    EXPECT_EQ(provider.GetData<std::shared_ptr<Reward>>(), reward);

    // No conversions: another type is absent and reads as its default.
    EXPECT_EQ(provider.GetData<double>(), 0.0);
    EXPECT_EQ(provider.GetData<int64_t>(), 0);
    EXPECT_EQ(provider.GetData<std::shared_ptr<const Reward>>(), nullptr);

    const DataProvider empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_FALSE(empty.GetData<bool>());
    EXPECT_EQ(empty.GetData<std::string>(), "");

    const DataProvider copy = data; // a copy, not a bundle holding the bundle
    EXPECT_EQ(copy.Count(), 7);
    EXPECT_EQ(copy.GetData<int>(), 7);
}

} // namespace
} // namespace Modules::UI
