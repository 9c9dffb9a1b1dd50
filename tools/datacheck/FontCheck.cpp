#include "tools/datacheck/FontCheck.h"

#include "gui/look/FontEnvironment.h"
#include "gui/look/MCFont.h"
#include "platform/ZipResources.h"

namespace {

// Fonts built straight from the archive, without caches or a window.
class datacheck_FontEnvironment : public gui_look_FontEnvironment {
  J_CLASS(datacheck_FontEnvironment)

public:
  explicit datacheck_FontEnvironment(rt_ZipResources* set) : set(set) {}

  java_lang_Object* getLook(jint kind, java_lang_String* spec) override { return makeLook(kind, spec); }
  java_lang_Object* getResource(java_lang_String* name) override { return set->get(name); }
  void logError(java_lang_Throwable*, java_lang_String*) override {}

  rt_ZipResources* set;
};

}  // namespace

J_DEFINE_CLASS(datacheck_FontEnvironment, gui_look_FontEnvironment, nullptr)

void checkFontTable(rt_ZipResources* set, java_lang_String* tableName) {
  java_lang_String* picture =
      jnew<java_lang_StringBuffer>()->append(tableName->substring(0, tableName->length() - 4))->append(".png"_j)->toString();
  auto* env = jnew<datacheck_FontEnvironment>(set);
  if (gui_look_MCFont::fromSpec(env, picture) == nullptr)
    jThrow(jnew<java_lang_RuntimeException>(
        jnew<java_lang_StringBuffer>()->append("the font does not load with its picture "_j)->append(picture)->toString()));
}
