// Decodes the archive's pictures (GIF, PNG, JPEG) into images.
#pragma once
#include "platform/ResourceDecoder.h"
#include "platform/image/Image.h"

class rt_Resources;

class rt_image_ImageResourceDecoder : public rt_ResourceDecoder {
  J_CLASS(rt_image_ImageResourceDecoder)

public:
  static constexpr jint kGifCode = 25159;
  static constexpr jint kJpgCode = 29706;
  static constexpr jint kJpegCode = 1856522;
  static constexpr jint kPngCode = 29584;
  static constexpr jint kMaskedJpgCode = 1901217;
  static constexpr jint kMaskedPngCode = 1893409;

  // A new decoder registered under every picture code of the set.
  static void registerWith(rt_Resources* resources);

  java_lang_Object* decodeData(jbyteArray* data, jint offset, jint length, jint extensionCode) override;
  static rt_image_Image* decodeImage(jbyteArray* data, jint offset, jint length, jint extensionCode);
};
