// The splash pictures and the icon the build draws: each must decode with our
// own decoders, have the size its place calls for, and the product pictures
// must compose without covering one another.
#include <string>
#include <vector>

#include "lib/util/InitStringTokenizer.h"
#include "platform/Resource.h"
#include "platform/image/Image.h"
#include "platform/image/ImageResourceDecoder.h"
#include "tests/platform/LoaderTestApp.h"

#ifdef SPLASH_PICTURES_DIR

namespace {

rt_image_Image* decodeBuilt(const std::string& fileName, jint extensionCode) {
  std::string bytes = readWholeFile(std::string(SPLASH_PICTURES_DIR) + "/" + fileName);
  EXPECT_FALSE(bytes.empty()) << fileName << " was not built";
  auto* data = jNewArray<jbyte>(jint(bytes.size()));
  memcpy(data->data, bytes.data(), bytes.size());
  return rt_image_ImageResourceDecoder::decodeImage(data, 0, data->length, extensionCode)
      ->expandPalette();
}

// As the shell decodes a splash resource: by the extension of its name.
rt_image_Image* decodeSplashPicture(const std::string& name) {
  jint code = rt_Resource::extensionCode(jStringFromAnsi(name.c_str(), jint(name.size())));
  return decodeBuilt(name, code);
}

jint pixel(rt_image_Image* image, jint x, jint y) { return image->pixels->data[image->offset + y * image->scan + x]; }
jint alpha(jint argb) { return (argb >> 24) & 0xFF; }

// The product list, read the way the shell reads it. The placed pictures go
// into a collected array (a std::vector would hide them from the collector).
struct ProductPictures {
  std::vector<std::string> names;
  jArray<rt_loader_LoaderImage*>* images;
  rt_loader_LoaderImage* at(size_t i) const { return images->data[i]; }
};

ProductPictures placedProductPictures() {
  const char* listText = rt_loader_LoaderApp::productSplashList;
  auto* list = jnew<gui_InitStringTokenizer>(jStringFromAnsi(listText, jint(strlen(listText))), ';');
  ProductPictures placed;
  jint count = list->countTokens();
  placed.images = jNewArray<rt_loader_LoaderImage*>(count);
  for (jint i = 0; i < count; i++) {
    list->pushSeparator(',');
    std::string name = list->nextToken()->toAnsi();
    jint xCode = list->nextAnchor();
    jint yCode = list->nextAnchor();
    list->popSeparator();
    placed.names.push_back(name);
    placed.images->data[i] = rt_loader_LoaderImage::placed(decodeSplashPicture(name), xCode, yCode);
  }
  return placed;
}

bool overlap(rt_loader_LoaderImage* a, rt_loader_LoaderImage* b) {
  return a->x < b->x + b->picture->width && b->x < a->x + a->picture->width &&
         a->y < b->y + b->picture->height && b->y < a->y + a->picture->height;
}

}  // namespace

TEST(SplashPictures, ThePublisherPictureFillsTheWindow) {
  rt_image_Image* picture = decodeSplashPicture(rt_loader_LoaderApp::publisherSplashName);
  EXPECT_EQ(picture->width, 800);
  EXPECT_EQ(picture->height, 600);
  EXPECT_EQ(picture->transparency, 0);
}

TEST(SplashPictures, TheProductPicturesDecodeAndLieApartInsideTheWindow) {
  ProductPictures placed = placedProductPictures();
  ASSERT_EQ(placed.names.size(), 5u);
  rt_image_Image* product = placed.at(0)->picture;
  EXPECT_EQ(product->width, 800);  // the canvas of the composed splash
  EXPECT_EQ(product->height, 600);
  for (size_t i = 0; i < placed.names.size(); i++) {
    const std::string& name = placed.names[i];
    rt_loader_LoaderImage* image = placed.at(i);
    EXPECT_GE(image->x, 0) << name;
    EXPECT_GE(image->y, 0) << name;
    EXPECT_LE(image->x + image->picture->width, 800) << name;
    EXPECT_LE(image->y + image->picture->height, 600) << name;
    bool isPng = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    // The logos blend by their alpha; the JPEG pictures are opaque.
    EXPECT_EQ(image->picture->transparency,
              isPng ? rt_image_Image::alphaTransparency : 0) << name;
  }
  for (size_t i = 1; i < placed.names.size(); i++)
    for (size_t j = i + 1; j < placed.names.size(); j++)
      EXPECT_FALSE(overlap(placed.at(i), placed.at(j))) << placed.names[i] << " / " << placed.names[j];
}

TEST(SplashPictures, TheComposedSplashShowsTheRosetteAndTheLogosOverTheProductPicture) {
  ProductPictures placed = placedProductPictures();
  rt_image_Image* ground = decodeSplashPicture("trwo.jpg");  // a second, untouched copy
  auto* app = jnew<test_LoaderApp>();
  app->composeSplash(placed.images);
  ASSERT_EQ(app->splashImages->length, 1);
  rt_image_Image* canvas = app->splashImages->data[0]->picture;

  rt_loader_LoaderImage* rosette = placed.at(4);  // opaque: copied as it is
  EXPECT_EQ(rosette->x + rosette->picture->width, 800);
  EXPECT_EQ(rosette->y, 0);
  for (jint y = 0; y < rosette->picture->height; y += 7)
    for (jint x = 0; x < rosette->picture->width; x += 7)
      ASSERT_EQ(pixel(canvas, rosette->x + x, rosette->y + y), pixel(rosette->picture, x, y));

  // Each logo changes the ground where it is opaque and leaves it where it
  // is clear.
  for (size_t i = 1; i <= 3; i++) {
    rt_loader_LoaderImage* logo = placed.at(i);
    int opaqueSeen = 0, clearSeen = 0;
    for (jint y = 0; y < logo->picture->height; y++)
      for (jint x = 0; x < logo->picture->width; x++) {
        jint a = alpha(pixel(logo->picture, x, y));
        jint onCanvas = pixel(canvas, logo->x + x, logo->y + y);
        if (a == 255) {
          opaqueSeen++;
          ASSERT_EQ(onCanvas, pixel(logo->picture, x, y)) << placed.names[i];
        } else if (a == 0) {
          clearSeen++;
          ASSERT_EQ(onCanvas, pixel(ground, logo->x + x, logo->y + y)) << placed.names[i];
        }
      }
    EXPECT_GT(opaqueSeen, 50) << placed.names[i];
    EXPECT_GT(clearSeen, 50) << placed.names[i];
  }
}

TEST(SplashPictures, TheIconIsA32By32PictureWithAClearOutside) {
  rt_image_Image* icon = decodeBuilt("icon.png", rt_image_ImageResourceDecoder::kPngCode);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->offset, 0);  // the window takes the pixels as one block
  EXPECT_EQ(icon->scan, icon->width);
  EXPECT_EQ(alpha(pixel(icon, 0, 0)), 0);
  EXPECT_EQ(alpha(pixel(icon, 16, 16)), 255);
}

#endif  // SPLASH_PICTURES_DIR
