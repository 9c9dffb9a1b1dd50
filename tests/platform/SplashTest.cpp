#include "lib/util/InitStringTokenizer.h"
#include "os/Frame.h"
#include "platform/image/Image.h"
#include "platform/image/ImageResourceDecoder.h"
#include "tests/platform/LoaderTestApp.h"

namespace {

// A 4 x 2 RGBA PNG, both rows: opaque red, green at alpha 128, transparent
// blue, opaque white.
const unsigned char smallPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
    0x63, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x1b, 0xc0, 0x14, 0x10, 0x30, 0xa0, 0x0b, 0x00, 0x00, 0x08, 0xb9, 0x10, 0xf1, 0xdb,
    0xcd, 0x9d, 0xed, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

rt_image_Image* smallPicture() {
  auto* bytes = jNewArray<jbyte>(jint(sizeof smallPng));
  memcpy(bytes->data, smallPng, sizeof smallPng);
  return rt_image_ImageResourceDecoder::decodeImage(bytes, 0, bytes->length,
                                                    rt_image_ImageResourceDecoder::kPngCode);
}

rt_image_Image* filled(jint width, jint height, jint argb, jint transparency) {
  auto* image = jnew<rt_image_Image>(width, height, transparency);
  for (jint i = 0; i < image->pixels->length; i++) image->pixels->data[i] = argb;
  return image;
}

jint pixel(rt_image_Image* image, jint x, jint y) { return image->pixels->data[y * image->scan + x]; }

constexpr jint red = jint(0xFFFF0000u);
constexpr jint blue = jint(0xFF0000FFu);
constexpr jint black = jint(0xFF000000u);

}  // namespace

TEST(Splash, PicturesArePlacedByTheirAnchors) {
  struct Case {
    const char* x;
    const char* y;
    jint expectX, expectY;
  };
  const Case cases[] = {
      {"", "", 0, 0},          // empty fields: the near edge
      {">", ">", 796, 598},    // the far corner, the picture's far side on it
      {"<120", ">15", 120, 583},
      {"|0", "|0", 398, 299},  // centred
      {"400", "300", 398, 299},  // a plain value centres the picture on it
  };
  for (const Case& c : cases) {
    jint xCode = gui_InitStringTokenizer::parseAnchor(jStringFromAnsi(c.x, jint(strlen(c.x))));
    jint yCode = gui_InitStringTokenizer::parseAnchor(jStringFromAnsi(c.y, jint(strlen(c.y))));
    auto* image = rt_loader_LoaderImage::placed(smallPicture(), xCode, yCode);
    EXPECT_EQ(image->x, c.expectX) << c.x;
    EXPECT_EQ(image->y, c.expectY) << c.y;
    EXPECT_EQ(image->picture->width, 4);
    EXPECT_EQ(image->picture->height, 2);
    EXPECT_EQ(pixel(image->picture, 0, 0), red);
  }
}

TEST(Splash, AMissingPictureIsReportedByName) {
  try {
    jnew<rt_loader_LoaderImage>("no-such-splash.jpg"_j, 0, 0);
    FAIL() << "no exception";
  } catch (java_lang_RuntimeException* e) {
    EXPECT_EQ(ansi(e->getMessage()), "RNF: no-such-splash.jpg");
  }
}

TEST(Splash, ComposingOntoAFullSizeFirstPictureBlendsTheLogosByAlpha) {
  auto* app = jnew<test_LoaderApp>();
  auto* images = jNewArray<rt_loader_LoaderImage*>(3);
  rt_image_Image* product = filled(800, 600, blue, 0);
  images->data[0] = jnew<rt_loader_LoaderImage>(product, 0, 0);
  images->data[1] = rt_loader_LoaderImage::placed(smallPicture(), 1, 1);  // bottom right
  images->data[2] = jnew<rt_loader_LoaderImage>(filled(10, 10, red, 0), 120, 20);
  app->composeSplash(images);

  ASSERT_NE(app->splashImages, nullptr);
  ASSERT_EQ(app->splashImages->length, 1);
  rt_loader_LoaderImage* only = app->splashImages->data[0];
  EXPECT_EQ(only->x, 0);
  EXPECT_EQ(only->y, 0);
  EXPECT_EQ(only->picture, product);  // the first picture is the canvas
  EXPECT_EQ(pixel(product, 796, 598), red);
  jint half = pixel(product, 797, 598);  // green at alpha 128 over blue
  EXPECT_NEAR((half >> 8) & 0xFF, 128, 2);
  EXPECT_NEAR(half & 0xFF, 127, 2);
  EXPECT_EQ(pixel(product, 798, 599), blue);  // fully transparent
  EXPECT_EQ(pixel(product, 799, 599), jint(0xFFFFFFFFu));
  EXPECT_EQ(pixel(product, 125, 25), red);
  EXPECT_EQ(pixel(product, 119, 25), blue);
  EXPECT_EQ(pixel(product, 130, 25), blue);
}

TEST(Splash, ASmallFirstPictureIsDrawnOntoBlack) {
  auto* app = jnew<test_LoaderApp>();
  auto* images = jNewArray<rt_loader_LoaderImage*>(2);
  rt_image_Image* small = filled(100, 50, red, 0);
  images->data[0] = jnew<rt_loader_LoaderImage>(small, 10, 20);
  images->data[1] = jnew<rt_loader_LoaderImage>(filled(5, 5, blue, 0), 700, 500);
  app->composeSplash(images);
  ASSERT_EQ(app->splashImages->length, 1);
  rt_image_Image* canvas = app->splashImages->data[0]->picture;
  ASSERT_NE(canvas, small);
  EXPECT_EQ(canvas->width, 800);
  EXPECT_EQ(canvas->height, 600);
  EXPECT_EQ(pixel(canvas, 0, 0), black);
  EXPECT_EQ(pixel(canvas, 10, 20), red);
  EXPECT_EQ(pixel(canvas, 109, 69), red);
  EXPECT_EQ(pixel(canvas, 110, 69), black);
  EXPECT_EQ(pixel(canvas, 702, 502), blue);
}

TEST(Splash, OnePictureIsLeftAsItIs) {
  auto* app = jnew<test_LoaderApp>();
  auto* images = jNewArray<rt_loader_LoaderImage*>(1);
  images->data[0] = jnew<rt_loader_LoaderImage>(filled(10, 10, red, 0), 5, 5);
  app->composeSplash(images);
  EXPECT_EQ(app->splashImages, nullptr);
}

TEST(Splash, PaintShowsThePublisherPictureUntilItIsDropped) {
  auto* app = jnew<test_LoaderApp>();
  OsFrame* frame = OsFrame::shared();
  frame->reset();
  app->publisherSplash = jnew<rt_loader_LoaderImage>(filled(800, 600, blue, 0), 0, 0);
  app->splashImages = jNewArray<rt_loader_LoaderImage*>(2);
  app->splashImages->data[0] = jnew<rt_loader_LoaderImage>(filled(800, 600, black, 0), 0, 0);
  app->splashImages->data[1] = jnew<rt_loader_LoaderImage>(filled(4, 4, red, 0), 796, 596);
  app->paintSplash(frame);
  EXPECT_EQ(frame->pixelAt(799, 599) & 0xFFFFFF, uint32_t(blue) & 0xFFFFFF);

  app->publisherSplash = nullptr;
  app->paintSplash(frame);  // every product picture in list order
  EXPECT_EQ(frame->pixelAt(799, 599) & 0xFFFFFF, uint32_t(red) & 0xFFFFFF);
  EXPECT_EQ(frame->pixelAt(10, 10) & 0xFFFFFF, 0u);
  frame->reset();
}

TEST(Splash, AMissingPublisherPictureFailsTheSplash) {
  // The test program has no splash pictures built in.
  auto* app = jnew<test_LoaderApp>();
  try {
    app->createSplash();
    FAIL() << "no exception";
  } catch (java_lang_RuntimeException* e) {
    EXPECT_EQ(ansi(e->getMessage()), "RNF: wmr_splash.jpg");
  }
  EXPECT_EQ(app->splashImages, nullptr);
}
