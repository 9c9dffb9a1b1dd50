#include "platform/image/ImageResourceDecoder.h"

#include "platform/Resources.h"
#include "platform/image/ImageDecoder.h"

J_DEFINE_CLASS(rt_image_ImageResourceDecoder, rt_ResourceDecoder, nullptr)

void rt_image_ImageResourceDecoder::registerWith(rt_Resources* resources) {
  auto* decoder = jnew<rt_image_ImageResourceDecoder>();
  for (jint code : {kGifCode, kJpgCode, kJpegCode, kPngCode, kMaskedJpgCode, kMaskedPngCode}) {
    resources->registerDecoder(code, decoder);
  }
}

java_lang_Object* rt_image_ImageResourceDecoder::decodeData(jbyteArray* data, jint offset, jint length,
                                                            jint extensionCode) {
  return decodeImage(data, offset, length, extensionCode);
}

// "!.png" pictures decode to ARGB so that their mask can be applied.
rt_image_Image* rt_image_ImageResourceDecoder::decodeImage(jbyteArray* data, jint offset, jint length,
                                                           jint extensionCode) {
  switch (extensionCode) {
    case kGifCode: return rt_image_ImageDecoder::decodeGIF(data, offset, length);
    case kPngCode: return rt_image_ImageDecoder::decodePNG(data, offset, false, nullptr, 0);
    case kMaskedPngCode: return rt_image_ImageDecoder::decodePNG(data, offset, true, nullptr, 0);
    default: return rt_image_ImageDecoder::decodeJPEG(data, offset, length);
  }
}
