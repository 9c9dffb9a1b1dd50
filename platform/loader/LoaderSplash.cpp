// The splash screens: the publisher's picture first, then the product
// pictures (one literal list of name, x and y anchors), flattened into one
// 800 by 600 canvas when the list asks for it.
#include "lib/util/InitStringTokenizer.h"
#include "platform/image/Graphics.h"
#include "platform/image/Image.h"
#include "platform/loader/LoaderApp.h"

namespace {

constexpr jint centred = 2;  // anchor code: centre, offset 0
constexpr jint opaqueBlack = jint(0xFF000000u);

rt_image_Image* blackCanvas() {
  auto* canvas = jnew<rt_image_Image>(rt_loader_LoaderImage::contentWidth,
                                      rt_loader_LoaderImage::contentHeight, 0);
  for (jint i = 0; i < canvas->pixels->length; i++) canvas->pixels->data[i] = opaqueBlack;
  return canvas;
}

}  // namespace

void rt_loader_LoaderApp::splashBody() {
  publisherSplash = jnew<rt_loader_LoaderImage>(
      jStringFromAnsi(publisherSplashName, jint(__builtin_strlen(publisherSplashName))), centred,
      centred);
  auto* list = jnew<gui_InitStringTokenizer>(
      jStringFromAnsi(productSplashList, jint(__builtin_strlen(productSplashList))), ';');
  jint count = list->countTokens();
  splashImages = jNewArray<rt_loader_LoaderImage*>(count);
  jboolean composed = false;
  for (jint i = 0; i < count; i++) splashImages->data[i] = readSplashEntry(list, composed);
  if (composed) composeSplash(splashImages);
}

// One "name,x,y[,+]" entry; a fourth field asks for the pictures to be
// flattened.
rt_loader_LoaderImage* rt_loader_LoaderApp::readSplashEntry(gui_InitStringTokenizer* list,
                                                            jboolean& composed) {
  list->pushSeparator(',');
  java_lang_String* name = list->nextToken();
  jint xCode = list->nextAnchor();
  jint yCode = list->nextAnchor();
  if (list->hasMoreTokens()) composed = true;
  list->popSeparator();
  if (name == nullptr) name = ""_j;
  return jnew<rt_loader_LoaderImage>(name, xCode, yCode);
}

void rt_loader_LoaderApp::composeSplash(jArray<rt_loader_LoaderImage*>* images) {
  if (images == nullptr || images->length < 2) return;
  rt_image_Image* first = images->data[0]->picture;
  jboolean firstIsCanvas = first->width >= rt_loader_LoaderImage::contentWidth &&
                           first->height >= rt_loader_LoaderImage::contentHeight;
  rt_image_Image* canvas = firstIsCanvas ? first : blackCanvas();
  auto* g = jnew<rt_image_Graphics>(canvas);
  for (jint i = firstIsCanvas ? 1 : 0; i < images->length; i++) {
    rt_loader_LoaderImage* image = images->data[i];
    g->drawImage(image->picture, image->x, image->y, g->getPOP(image->picture->transparency, 0));
  }
  splashImages = jNewArray<rt_loader_LoaderImage*>(1);
  splashImages->data[0] = jnew<rt_loader_LoaderImage>(canvas, 0, 0);
}

void rt_loader_LoaderApp::paintSplash(OsFrame* device) {
  if (publisherSplash != nullptr) {
    publisherSplash->paint(device);
    return;
  }
  if (splashImages == nullptr) return;
  for (jint i = 0; i < splashImages->length; i++) splashImages->data[i]->paint(device);
}
