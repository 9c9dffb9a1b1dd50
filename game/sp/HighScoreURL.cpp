/*
 * Builds the signed link that reports a result. The template is split at its version mark, key
 * mark and optional target; the result's fields are appended to the version part, and that text is
 * signed with HMAC-MD5. build picks the key and the current time and leaves the rest to linkText,
 * which gives null as soon as the template or key fails its check. The field order is part of the
 * signed text, so changing it changes every signature.
 */
#include "game/sp/HighScoreURL.h"

#include "gui/GadgetEnvironment.h"
#include "gui/URL.h"
#include "gui/VariableParameters.h"
#include "lib/java/lang/System.h"
#include "lib/java/text/SimpleDateFormat.h"
#include "lib/java/util/Date.h"
#include "lib/java/util/Locale.h"
#include "lib/java/util/TimeZone.h"
#include "lib/security/md/HMAC_MD5.h"
#include "lib/util/Tools.h"
#include "lib/util/codec/Base64Codec.h"
#include "lib/util/codec/HexCodec.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(sp_HighScoreURL, java_lang_Object, sp_HighScoreURL::clinit)

java_lang_String* sp_HighScoreURL::keySetting;
java_text_SimpleDateFormat* sp_HighScoreURL::dateFormat;

void sp_HighScoreURL::clinit() {
  keySetting = "hs.key"_j;
  dateFormat = nullptr;
}

// Made on first use: the class initialisers run in no particular order,
// and the format needs the time zones and locales.
java_text_SimpleDateFormat* sp_HighScoreURL::timeFormat() {
  if (dateFormat == nullptr) {
    dateFormat = jnew<java_text_SimpleDateFormat>("yyyyMMddhhmmssSSS"_j, java_util_Locale::getDefault());
    // Fixing the zone keeps the time in a link independent of the zone set on the player's
    // machine.
    dateFormat->calendar->zone = java_util_TimeZone::getTimeZone("GMT"_j);
  }
  return dateFormat;
}

namespace {

// The parts of a template: "=" of "=v.", "-" of "-d.", and the comma of
// ",target" (the template's length when there is none).
struct TemplateParts {
  jint versionAt, keyMarkAt, targetAt;
};

TemplateParts partsOf(java_lang_String* pattern) {
  jint v = pattern->indexOf("=v."_j);
  jint d = v < 0 ? -1 : pattern->indexOf("-d."_j, v);
  jint comma = d < 0 ? -1 : pattern->indexOf(',', d);
  return {v, d, comma < 0 ? pattern->count : comma};
}

bool startsWithWebScheme(java_lang_String* pattern) {
  return pattern->regionMatches(true, 0, "http://"_j, 0, 7) || pattern->regionMatches(true, 0, "https://"_j, 0, 8);
}

bool isHexDigit(jchar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isLetterOrDigit(jchar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Expects text that passed isKey: whole pairs of hexadecimal digits.
jbyteArray* decodeKey(java_lang_String* hex) { return util_codec_HexCodec::instance->decode(hex->toCharArray(), 0, hex->count); }

}  // namespace

jboolean sp_HighScoreURL::isKey(java_lang_String* hex) {
  // Two digits make one byte, so "ABC" is refused, as is an empty key.
  if (hex == nullptr || hex->count == 0 || hex->count % 2 != 0) return false;
  for (jint i = 0; i < hex->count; i++)
    if (!isHexDigit(hex->chars[i])) return false;
  return true;
}

jboolean sp_HighScoreURL::isValidTemplate(java_lang_String* pattern) {
  if (pattern == nullptr || !startsWithWebScheme(pattern)) return false;
  // The distance of 4 covers the three characters of "=v." and at least one of version: in
  // "=v.-d." the key mark is only 3 further on, so it is refused.
  TemplateParts parts = partsOf(pattern);
  // A comma before the key would split the link itself.
  if (parts.versionAt < 0 || parts.keyMarkAt < parts.versionAt + 4) return false;
  jint firstComma = pattern->indexOf(',');
  if (firstComma >= 0 && firstComma < parts.keyMarkAt) return false;
  return isKey(pattern->substring(parts.keyMarkAt + 3, parts.targetAt));
}

java_lang_String* sp_HighScoreURL::linkText(java_lang_String* pattern, java_lang_String* keyHex, jint r, jint l,
                                            jint s, jint f, java_lang_String* name, jint m, jlong time) {
  if (!isValidTemplate(pattern)) return nullptr;
  TemplateParts parts = partsOf(pattern);
  if (keyHex == nullptr) keyHex = pattern->substring(parts.keyMarkAt + 3, parts.targetAt);
  // A key that came from the settings is checked too; a malformed one gives no link rather than
  // falling back to the template's key.
  if (!isKey(keyHex)) return nullptr;

  auto* signedText = jnew<java_lang_StringBuffer>();
  // Starts after the "=", so the signed text begins with "v." and leaves out the address and the
  // "-d." mark.
  signedText->append(pattern->substring(parts.versionAt + 1, parts.keyMarkAt));
  signedText->append("-r.")->append(r)->append("-l.")->append(l)->append("-s.")->append(s)->append("-f.")->append(f);
  // Encoding keeps spaces, commas and non-ASCII letters of the name out of the link; a null name
  // drops the field.
  if (name != nullptr) signedText->append("-n.")->append(util_codec_Base64UrlCodec::instance->encode(name));
  signedText->append("-t.")->append(timeFormat()->format(jnew<java_util_Date>(time)));
  signedText->append("-m.")->append(m);
  // Versions from 2 on carry the field.
  jchar versionMark = pattern->chars[parts.versionAt + 4];
  // The mark is the second character after "v.": "v.12" gives '2' and gets the field, "v.11" does
  // not. For a one-character version it is the '-' of "-d.", which sorts below '1'.
  if (versionMark > '1' && isLetterOrDigit(versionMark)) signedText->append("-c.100512");

  java_lang_String* text = signedText->toString();
  jbyteArray* bytes = util_Tools::toUTF8Bytes(text);
  // The signature covers exactly the bytes of the text that goes into the link, so both must come
  // from the same string.
  jbyteArray* mac = jnew<security_md_HMAC_MD5>(decodeKey(keyHex))->digest(bytes, 0, bytes->length);

  auto* link = jnew<java_lang_StringBuffer>();
  // The signature takes the place of the template's key, which is not copied into the link; a
  // target is carried over with its comma.
  link->append(pattern->substring(0, parts.versionAt + 1))->append(text)->append("-d.");
  link->append(util_codec_Base64UrlCodec::instance->encodeToString(mac));
  link->append(pattern->substring(parts.targetAt));
  return link->toString();
}

// The player's preferences first, then the program's parameters; null when
// neither sets the key.
java_lang_String* sp_HighScoreURL::keyFrom(gui_GadgetEnvironment* environment) {
  rt_Parameters* sources[] = {environment->preferences, environment->parameters};
  for (rt_Parameters* source : sources) {
    if (source == nullptr) continue;
    java_lang_String* key = source->get(keySetting);
    // An empty setting counts as unset, so the next source is asked.
    if (key != nullptr && key->count > 0) return key;
  }
  return nullptr;
}

gui_URL* sp_HighScoreURL::build(gui_GadgetEnvironment* environment, java_lang_String* pattern, jint r, jint l,
                                jint s, jint f, java_lang_String* name, jint m) {
  if (environment == nullptr) return nullptr;
  java_lang_String* text =
      linkText(pattern, keyFrom(environment), r, l, s, f, name, m, java_lang_System::currentTimeMillis());
  return text == nullptr ? nullptr : environment->parseURL(text);
}
