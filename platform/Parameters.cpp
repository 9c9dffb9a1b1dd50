#include "platform/Parameters.h"

#include "platform/Resources.h"

J_DEFINE_CLASS(rt_Parameters, util_Tools, nullptr)
J_DEFINE_CLASS(rt_FileParameters, rt_Parameters, nullptr)
J_DEFINE_CLASS(rt_PrefixParameters, rt_Parameters, nullptr)
J_DEFINE_CLASS(rt_DefaultPrefixParameters, rt_Parameters, nullptr)
J_DEFINE_CLASS(rt_DefaultParameters, rt_Parameters, nullptr)

// ---- the base ----

jint rt_Parameters::parseDecimal(java_lang_String* text) {
  jint i = 0;
  bool negative = text->count > 0 && text->chars[0] == '-';
  if (negative) i++;
  if (i == text->count) jThrow(jnew<java_lang_NumberFormatException>(text));
  // Accumulated negatively so that the lowest value parses.
  jlong value = 0;
  for (; i < text->count; i++) {
    jchar c = text->chars[i];
    if (c < '0' || c > '9') jThrow(jnew<java_lang_NumberFormatException>(text));
    value = value * 10 - (c - '0');
    if (value < -2147483648LL) jThrow(jnew<java_lang_NumberFormatException>(text));
  }
  if (!negative && value == -2147483648LL) jThrow(jnew<java_lang_NumberFormatException>(text));
  return jint(negative ? value : -value);
}

jint rt_Parameters::getInt(java_lang_String* key, jint defaultValue) {
  java_lang_String* value = get(key);
  return value == nullptr ? defaultValue : parseDecimal(value);
}

void rt_Parameters::setInt(java_lang_String* key, jint value) { set(key, jIntToString(value)); }

void rt_Parameters::set(java_lang_String*, java_lang_String*) { jThrowAbstractMethodError(); }

java_lang_String* rt_Parameters::get(java_lang_String* key, java_lang_String* defaultValue) {
  java_lang_String* value = get(key);
  return value == nullptr || value->count == 0 ? defaultValue : value;
}

jboolean rt_Parameters::getBoolean(java_lang_String* key, jboolean defaultValue) {
  return getInt(key, defaultValue ? 1 : 0) != 0;
}

void rt_Parameters::setBoolean(java_lang_String* key, jboolean value) { set(key, value ? "true"_j : "false"_j); }

// ---- parameter text ----

rt_FileParameters::rt_FileParameters() : table(jnew<util_AsynHashtable>(101, 0.75f)), keepExisting(false) {}

rt_FileParameters::rt_FileParameters(rt_Resource* entry) : rt_FileParameters() {
  parse(entry->data, entry->offset, entry->length);
}

rt_FileParameters::rt_FileParameters(rt_Resources* resources, java_lang_String* name) : rt_FileParameters() {
  parseResource(resources, name);
}

java_lang_String* rt_FileParameters::get(java_lang_String* key) {
  return static_cast<java_lang_String*>(table->get(key));
}

void rt_FileParameters::set(java_lang_String* key, java_lang_String* value) {
  if (value == nullptr) table->remove(key);
  else table->put(key, value);
}

java_util_Enumeration* rt_FileParameters::keys() { return table->keys(); }

void rt_FileParameters::store(java_lang_String* key, java_lang_String* value) {
  if (keepExisting && table->get(key) != nullptr) return;
  table->put(key, value);
}

namespace {

// A cursor over the bytes of one parameter text, each byte one character
// U+0000 to U+00FF.
class ParameterText {
public:
  ParameterText(jbyteArray* data, jint offset, jint length) : bytes(data->data), at(offset), end(offset + length) {}

  bool atEnd() const { return at >= end; }
  jchar peek() const { return jchar(uint8_t(bytes[at])); }
  jchar take() { return jchar(uint8_t(bytes[at++])); }

  void skipBlankAndLineEnds() {
    while (!atEnd() && (peek() == '\t' || peek() == '\n' || peek() == '\r' || peek() == ' ')) at++;
  }
  void skipLine() {
    while (!atEnd() && peek() != '\n' && peek() != '\r') at++;
  }
  void skipIndent() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) at++;
  }

  // Up to `maxDigits` hexadecimal digits; none gives 0.
  jchar hexadecimal(int maxDigits) {
    jint value = 0;
    for (int i = 0; i < maxDigits && !atEnd(); i++) {
      jint digit = hexDigit(peek());
      if (digit < 0) break;
      value = value * 16 + digit;
      at++;
    }
    return jchar(value);
  }

private:
  static jint hexDigit(jchar c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  const jbyte* bytes;
  jint at;
  jint end;
};

// Every character up to the next '=', line ends included.
java_lang_String* readKey(ParameterText& text, java_lang_StringBuffer* work) {
  work->setLength(0);
  while (!text.atEnd()) {
    jchar c = text.take();
    if (c == '=') break;
    work->append(c);
  }
  return jnew<java_lang_String>(work->value, 0, work->count);
}

// After a backslash: appends what the escape stands for.
void readEscape(ParameterText& text, java_lang_StringBuffer* work) {
  jchar c = text.take();
  switch (c) {
    case '\n': text.skipIndent(); return;
    case '\r':
      if (!text.atEnd() && text.peek() == '\n') text.take();
      text.skipIndent();
      return;
    case 'e': work->append(jchar(0x1b)); return;
    case 'n': work->append(jchar('\n')); return;
    case 'r': work->append(jchar('\r')); return;
    case 't': work->append(jchar('\t')); return;
    case 'x': work->append(text.hexadecimal(2)); return;
    case 'u': work->append(text.hexadecimal(4)); return;
    default:
      work->append(c >= '0' && c <= '9' ? jchar(c - '0') : c);
      return;
  }
}

java_lang_String* readValue(ParameterText& text, java_lang_StringBuffer* work) {
  work->setLength(0);
  while (!text.atEnd()) {
    jchar c = text.take();
    if (c == '\n' || c == '\r') break;
    if (c != '\\') {
      work->append(c);
    } else if (!text.atEnd()) {
      readEscape(text, work);
    } else {
      break;
    }
  }
  return jnew<java_lang_String>(work->value, 0, work->count);
}

}  // namespace

void rt_FileParameters::parse(jbyteArray* data, jint offset, jint length) {
  ParameterText text(data, offset, length);
  auto* work = jnew<java_lang_StringBuffer>(80);
  for (;;) {
    text.skipBlankAndLineEnds();
    if (text.atEnd()) return;
    if (text.peek() == '#' || text.peek() == '!') {
      text.skipLine();
      continue;
    }
    java_lang_String* key = readKey(text, work);
    java_lang_String* value = readValue(text, work);
    store(key, value);
  }
}

void rt_FileParameters::parseResource(rt_Resources* resources, java_lang_String* name) {
  java_lang_Object* found = resources->get(name);
  // A name whose extension has a decoder still parses as text; its raw
  // entry must then be a real one (an alias has no bytes).
  auto* entry = jInstanceOf(found, &rt_Resource::classRecord) ? static_cast<rt_Resource*>(found)
                                                              : resources->getResource(name);
  if (entry == nullptr || entry->data == nullptr) {
    jThrow(jnew<java_lang_RuntimeException>(jnew<java_lang_StringBuffer>()->append("RNF: ")->append(name)->toString()));
  }
  parse(entry->data, entry->offset, entry->length);
}

rt_FileParameters* rt_FileParameters::createWithIncludes(rt_Resources* resources, java_lang_String* name) {
  auto* parameters = jnew<rt_FileParameters>();
  java_lang_String* current = name;
  for (;;) {
    parameters->parseResource(resources, current);
    java_lang_String* include = parameters->get("include"_j);
    if (include == nullptr || include->count == 0 || include->equals(current)) return parameters;
    parameters->keepExisting = true;
    current = include;
  }
}

// ---- views ----

rt_PrefixParameters::rt_PrefixParameters(rt_Parameters* parent, java_lang_String* prefix, jchar separator)
    : parent(parent), buffer(jnew<java_lang_StringBuffer>()), prefixLength(0) {
  if (prefix == nullptr) prefix = ""_j;
  if (jInstanceOf(parent, &rt_PrefixParameters::classRecord)) {
    auto* inner = static_cast<rt_PrefixParameters*>(parent);
    if (inner->prefixLength > 0) {
      auto* joined = jnew<java_lang_StringBuffer>();
      joined->append(inner->buffer->toString()->substring(0, inner->prefixLength))->append(prefix);
      prefix = joined->toString();
    }
    this->parent = inner->parent;
  }
  if (prefix != nullptr && prefix->count > 0) {
    buffer->append(prefix)->append(separator);
    prefixLength = buffer->length();
  }
}

java_lang_String* rt_PrefixParameters::prefixed(java_lang_String* key) {
  if (prefixLength <= 0) return key;
  buffer->setLength(prefixLength);
  if (key != nullptr && key->count > 0) buffer->append(key);
  return jnew<java_lang_String>(buffer->value, 0, buffer->count);
}

java_lang_String* rt_PrefixParameters::get(java_lang_String* key) { return parent->get(prefixed(key)); }

void rt_PrefixParameters::set(java_lang_String* key, java_lang_String* value) { parent->set(prefixed(key), value); }

java_lang_String* rt_DefaultPrefixParameters::get(java_lang_String* key) {
  if (prefix != nullptr) {
    auto* full = jnew<java_lang_StringBuffer>()->append(prefix)->append(jchar('.'))->append(key);
    if (java_lang_String* value = parameters->get(full->toString())) return value;
  }
  return parameters->get(key);
}

java_lang_String* rt_DefaultParameters::get(java_lang_String* key) {
  java_lang_String* value = primary->get(key);
  return value != nullptr ? value : fallback->get(key);
}
