#pragma once
// FontFixture: the designers' data as the only asset root and a font library over it, for tests
// of text shaping and layout with the fonts the game ships.
#include "engine/assets/AssetDatabase.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

class FontFixture : public ::testing::Test {
protected:
    Engine::AssetDatabase assets{{VORNLY_TEST_DATA_DIR}};
    Engine::FontLibrary fonts{assets};

    const Engine::Font& DefaultFont() { return fonts.DefaultFont(); }
};
