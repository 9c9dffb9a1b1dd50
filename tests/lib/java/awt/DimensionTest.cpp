#include <gtest/gtest.h>

#include "lib/java/awt/Dimension.h"

TEST(Dimension, EqualByWidthAndHeightOnly) {
  auto* d = jnew<java_awt_Dimension>(800, 600);
  EXPECT_TRUE(d->equals(jnew<java_awt_Dimension>(800, 600)));
  EXPECT_FALSE(d->equals(jnew<java_awt_Dimension>(600, 800)));
  EXPECT_FALSE(d->equals(jnew<java_lang_StringBuffer>()));
  EXPECT_FALSE(d->equals(nullptr));
  EXPECT_EQ(d->toString(), nullptr);
  EXPECT_NE(d->hashCode(), jnew<java_awt_Dimension>(800, 600)->hashCode());
  auto* zero = jnew<java_awt_Dimension>();
  EXPECT_EQ(zero->width, 0);
  EXPECT_EQ(zero->height, 0);
}
