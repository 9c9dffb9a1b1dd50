#include "platform/loader/LoaderImage.h"

#include "lib/util/InitStringTokenizer.h"
#include "platform/loader/LoaderApp.h"
#include "platform/Resource.h"
#include "platform/image/Image.h"
#include "platform/image/ImageResourceDecoder.h"

J_DEFINE_CLASS(rt_loader_LoaderImage, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A21, rt_loader_LoaderImage*, &rt_loader_LoaderImage::classRecord)

rt_image_Image* rt_loader_LoaderImage::decodeResource(java_lang_String* resourceName) {
  jbyteArray* data = rt_loader_LoaderApp::loadBinResource(resourceName);
  if (data == nullptr)
    jThrow(jnew<java_lang_RuntimeException>(
        jnew<java_lang_StringBuffer>()->append("RNF: ")->append(resourceName)->toString()));
  jint code = rt_Resource::extensionCode(resourceName);
  return rt_image_ImageResourceDecoder::decodeImage(data, 0, data->length, code);
}

rt_loader_LoaderImage::rt_loader_LoaderImage(java_lang_String* resourceName, jint xCode, jint yCode)
    : rt_loader_LoaderImage(*placed(decodeResource(resourceName), xCode, yCode)) {}

rt_loader_LoaderImage* rt_loader_LoaderImage::placed(rt_image_Image* picture, jint xCode, jint yCode) {
  picture = picture->expandPalette();
  jint x = gui_InitStringTokenizer::alignInSpace(xCode, picture->width, contentWidth);
  jint y = gui_InitStringTokenizer::alignInSpace(yCode, picture->height, contentHeight);
  return jnew<rt_loader_LoaderImage>(picture, x, y);
}

void rt_loader_LoaderImage::paint(OsFrame* device) {
  picture->drawToDevice(device, x, y, 0, 0, picture->width, picture->height);
}
