// The link that carries a result to the high-score web page.
//
// The template (the parameter "hs.url") looks like
//   http://host/path?x=v.NN...-d.KEY[,target]
// The text from "v." up to "-d." starts the signed text; the result's
// fields follow; KEY (hexadecimal) signs the whole with HMAC-MD5. The key
// ships with the program, so anyone holding the program holds it: the
// signature only shows that the link was made by this program, not that
// the result is genuine.
#pragma once
#include "runtime/J.h"

class gui_GadgetEnvironment;
class gui_URL;
class java_text_SimpleDateFormat;

class sp_HighScoreURL : public java_lang_Object {
  J_CLASS(sp_HighScoreURL)

public:
  // The setting that replaces the template's key (hexadecimal).
  static java_lang_String* keySetting;

  // The link for a result, null when the template is not a valid one. The
  // key is the setting "hs.key" (the preferences, then the parameters), or
  // by default the template's own. The link opens only through the environment's
  // showDocument, which hands it to the shell's opener.
  static gui_URL* build(gui_GadgetEnvironment* environment, java_lang_String* pattern, jint r, jint l, jint s,
                        jint f, java_lang_String* name, jint m);
  // The link's text for a result made at time (ms since 1970); keyHex null
  // takes the template's key. Null for an invalid template or key.
  static java_lang_String* linkText(java_lang_String* pattern, java_lang_String* keyHex, jint r, jint l, jint s,
                                    jint f, java_lang_String* name, jint m, jlong time);
  // An http or https address with "=v.", a version after it and "-d."
  // followed by a key of whole hexadecimal bytes, then at most a ",target".
  static jboolean isValidTemplate(java_lang_String* pattern);

  // "yyyyMMddhhmmssSSS" in GMT ("hh": the hour of the 12-hour clock).
  static java_text_SimpleDateFormat* timeFormat();
  static java_text_SimpleDateFormat* dateFormat;
  static void clinit();

  static java_lang_String* keyFrom(gui_GadgetEnvironment* environment);

private:
  static jboolean isKey(java_lang_String* hex);
};
