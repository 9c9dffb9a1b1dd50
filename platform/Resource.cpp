#include "platform/Resource.h"

#include "runtime/CharAttributes.h"

J_DEFINE_CLASS(rt_Resource, java_lang_Object, nullptr)

rt_Resource::rt_Resource(java_lang_String* name, jbyteArray* data, jint offset, jint length)
    : name(name), extensionCodeValue(extensionCode(name)), data(data), offset(offset), length(length) {}

jint rt_Resource::extensionCode(java_lang_String* name) {
  jint lastDot = -1;
  for (jint i = name->count - 1; i >= 0; i--) {
    jchar c = name->chars[i];
    if (c == '/' || c == '\\') break;
    if (c == '.') {
      lastDot = i;
      break;
    }
  }
  if (lastDot < 0) return 0;
  uint32_t code = 0;
  for (jint k = 0; lastDot + 1 + k < name->count && k < 6; k++) {
    uint64_t bits = jCharUpperCase(name->chars[lastDot + 1 + k]) & 63;
    code |= uint32_t(bits << (6 * k));
  }
  if (lastDot > 0 && name->chars[lastDot - 1] == '!') code = code * 64 + kMaskFlag;
  return jint(code);
}

java_lang_String* rt_Resource::extensionString(jint code) {
  auto* text = jnew<java_lang_StringBuffer>();
  uint32_t rest = uint32_t(code);
  if ((rest & 63) == kMaskFlag) {
    text->append(jchar('!'));
    rest >>= 6;
  }
  text->append(jchar('.'));
  for (; rest != 0; rest >>= 6) {
    uint32_t group = rest & 63;
    text->append(jchar(group >= 32 ? group : group + 96));
  }
  return text->toString();
}
