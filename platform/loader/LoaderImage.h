// One splash picture, placed in the 800 by 600 content by anchor codes.
#pragma once
#include "runtime/J.h"

class OsFrame;
class rt_image_Image;

class rt_loader_LoaderImage : public java_lang_Object {
  J_CLASS(rt_loader_LoaderImage)

public:
  static constexpr jint contentWidth = 800;
  static constexpr jint contentHeight = 600;

  // Loads the built-in resource, decodes it by its extension (palette
  // pictures are expanded to ARGB) and places it by the anchor codes.
  rt_loader_LoaderImage(java_lang_String* resourceName, jint xCode, jint yCode);
  // A decoded picture placed by the anchor codes (palettes expanded).
  static rt_loader_LoaderImage* placed(rt_image_Image* picture, jint xCode, jint yCode);
  // A picture already decoded (plain ARGB) at (x, y).
  rt_loader_LoaderImage(rt_image_Image* picture, jint x, jint y) : x(x), y(y), picture(picture) {}

  // Copies the whole picture to the frame at (x, y).
  void paint(OsFrame* device);

  jint x;
  jint y;
  rt_image_Image* picture;

  static rt_image_Image* decodeResource(java_lang_String* resourceName);
};

J_DECLARE_ARRAY(rt_loader_LoaderImage*);
using rt_loader_LoaderImageArray = jArray<rt_loader_LoaderImage*>;
