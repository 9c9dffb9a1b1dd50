#include "gui/PrefixName.h"

J_DEFINE_CLASS(gui_PrefixName, util_CharBuffer, nullptr)

gui_PrefixName::gui_PrefixName()
    : levelEnds(jNewArray<jint>(maxLevels + 1)), levelCount(0), length(0) {
  value = jNewArray<jchar>(maxChars);
}

gui_PrefixName* gui_PrefixName::copy() {
  auto* twin = jnew<gui_PrefixName>();
  jArrayCopy(value, 0, twin->value, 0, prefixLength());
  jArrayCopy(levelEnds, 0, twin->levelEnds, 0, levelCount + 1);
  twin->levelCount = levelCount;
  twin->length = prefixLength();
  return twin;
}

void gui_PrefixName::clear() {
  levelCount = 0;
  length = 0;
}

void gui_PrefixName::pushSegment(java_lang_String* text, jint from, jint to) {
  jint start = prefixLength();
  if (levelCount >= maxLevels || to - from + 1 > maxChars - start) {
    jThrow(jnew<java_lang_IllegalArgumentException>("key prefix too long"_j));
  }
  for (jint i = from; i < to; i++) value->data[start + i - from] = text->chars[i];
  value->data[start + to - from] = '.';
  levelEnds->data[++levelCount] = start + to - from + 1;
  length = levelEnds->data[levelCount];
}

void gui_PrefixName::popSegment() {
  if (levelCount == 0) jThrow(jnew<java_lang_IllegalArgumentException>("no key prefix level to leave"_j));
  levelCount--;
  length = prefixLength();
}

gui_PrefixName* gui_PrefixName::withKey(jint fromLevel, java_lang_String* key) {
  jint start = prefixLength();
  jint keyLength = key == nullptr ? 0 : key->count;
  if (keyLength > maxChars - start) jThrow(jnew<java_lang_IllegalArgumentException>("key too long"_j));
  for (jint i = 0; i < keyLength; i++) value->data[start + i] = key->chars[i];
  length = start + keyLength;
  offset = levelEnds->data[fromLevel];
  count = length - offset;
  hash = 0;
  return this;
}

java_lang_String* gui_PrefixName::keyString(jint fromLevel, java_lang_String* key) {
  withKey(fromLevel, key);
  return jnew<java_lang_String>(value, offset, count);
}
