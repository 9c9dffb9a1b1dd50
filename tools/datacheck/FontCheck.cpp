#include "tools/datacheck/FontCheck.h"

#include "gui/look/MCFont.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "platform/ZipResources.h"

void checkFontTable(rt_ZipResources* set, java_lang_String* tableName) {
  java_lang_String* picture =
      jnew<java_lang_StringBuffer>()->append(tableName->substring(0, tableName->length() - 4))->append(".png"_j)->toString();
  auto* env = jnew<gui_look_ResourceFontEnvironment>(set);
  if (gui_look_MCFont::fromSpec(env, picture) == nullptr)
    jThrow(jnew<java_lang_RuntimeException>(
        jnew<java_lang_StringBuffer>()->append("the font does not load with its picture "_j)->append(picture)->toString()));
}
