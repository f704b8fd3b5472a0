// The renderer of the run: made as the instance, which owns it, and ended by DestroyInstance.
#include <gtest/gtest.h>

#include "render/dx8_graphics.h"
#include "render/graphics.h"

namespace {

TEST(GraphicsInstanceTest, MadeOnceOwnedAndDestroyedOnRequest) {
    Graphics::DestroyInstance();  // whatever an earlier test left
    ASSERT_EQ(Graphics::GetInstance(), nullptr);
    Graphics::DestroyInstance();  // without a renderer: nothing to do
    EXPECT_EQ(Graphics::GetInstance(), nullptr);

    Dx8Graphics::CreateInstance();
    Graphics* first = Graphics::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Dx8Graphics::GetInstance(), first);
    // A second request keeps the renderer there is.
    Dx8Graphics::CreateInstance();
    EXPECT_EQ(Graphics::GetInstance(), first);

    Graphics::DestroyInstance();
    EXPECT_EQ(Graphics::GetInstance(), nullptr);
    EXPECT_EQ(Dx8Graphics::GetInstance(), nullptr);

    // A new renderer can be made after it.
    Dx8Graphics::CreateInstance();
    EXPECT_NE(Dx8Graphics::GetInstance(), nullptr);
    Graphics::DestroyInstance();
    EXPECT_EQ(Graphics::GetInstance(), nullptr);
}

}  // namespace
