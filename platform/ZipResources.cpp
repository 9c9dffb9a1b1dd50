#include "platform/ZipResources.h"

#include "platform/ArchiveScramble.h"

J_DEFINE_CLASS(rt_ZipResources, rt_Resources, nullptr)
J_DEFINE_CLASS(rt_ZipResources_ZippedByteArray, util_Tools, nullptr)

namespace {

constexpr jint kLocalHeaderSignature = 0x04034B50;
constexpr jint kCentralHeaderSignature = 0x02014B50;
constexpr jint kDescriptorSignature = 0x08074B50;
constexpr jint kLocalHeaderSize = 30;
constexpr jint kEndRecordSize = 22;
constexpr jint kFlagEncrypted = 1;
constexpr jint kFlagDescriptor = 8;
constexpr int64_t kMaxDeflateRatio = 1032;

constexpr jint kZipCode = 66138;
constexpr jint kFontCode = 13126;
constexpr jint kAnimationCode = 54145;

java_lang_String* concat(java_lang_String* a, const char* b) {
  return jnew<java_lang_StringBuffer>()->append(a)->append(b)->toString();
}

}  // namespace

// ---- the set ----

rt_ZipResources::rt_ZipResources() : entries(jnew<util_AsynHashtable>(101, 0.75f)), nesting(0) {}

rt_Resource* rt_ZipResources::getResource(java_lang_String* name) {
  return static_cast<rt_Resource*>(entries->get(name->toLowerCase()));
}

void rt_ZipResources::unscramble(jbyteArray* bytes) {
  archive_scramble::unscramble(reinterpret_cast<uint8_t*>(bytes->data), size_t(bytes->length));
}

rt_ZipResources* rt_ZipResources::fromScrambledArchive(jbyteArray* bytes) {
  auto* set = jnew<rt_ZipResources>();
  unscramble(bytes);
  set->addArchive(bytes, nullptr);
  return set;
}

void rt_ZipResources::addArchive(jbyteArray* bytes, rt_ZipResources_Listener* listener) {
  auto* reader = jnew<rt_ZipResources_ZippedByteArray>(bytes);
  try {
    while (rt_Resource* entry = reader->next()) {
      addEntry(reader->currentName, entry, listener);
      if (listener != nullptr) listener->progress(reader->position, bytes->length);
    }
  } catch (java_lang_Throwable* t) {
    reader->end();
    t->throwSelf();
  }
  reader->end();
}

void rt_ZipResources::addEntry(java_lang_String* name, rt_Resource* entry, rt_ZipResources_Listener* listener) {
  if (entry->extensionCodeValue == kZipCode) {
    jbyteArray* nested = entry->data;
    if (entry->offset != 0 || entry->length != nested->length) {
      nested = jNewArray<jbyte>(entry->length);
      jArrayCopy(entry->data, entry->offset, nested, 0, entry->length);
    }
    if (nesting >= kMaxNesting) jThrow(jnew<java_util_zip_ZipException>(concat(name, ": nested too deep")));
    nesting++;
    try {
      addArchive(nested, listener);
    } catch (java_lang_Throwable* t) {
      nesting--;
      t->throwSelf();
    }
    nesting--;
    return;
  }
  entries->put(name->toLowerCase(), entry);
  addAlias(entry);
}

// "stem.?" names the entry whatever its format; a later entry of the same
// stem takes the alias over. Fonts, animations and mask pictures get none.
void rt_ZipResources::addAlias(rt_Resource* entry) {
  jint code = entry->extensionCodeValue;
  if (code == 0 || code == kFontCode || code == kAnimationCode) return;
  java_lang_String* name = entry->name;
  jint dot = name->lastIndexOf('.');
  if (dot > 0 && name->chars[dot - 1] == '+') return;
  jint stemEnd = dot > 0 && name->chars[dot - 1] == '!' ? dot - 1 : dot;
  java_lang_String* aliasName = concat(name->substring(0, stemEnd), ".?");
  entries->put(aliasName->toLowerCase(), jnew<rt_Resource>(aliasName, nullptr, 0, code));
}

// ---- the reader ----

rt_ZipResources_ZippedByteArray::rt_ZipResources_ZippedByteArray(jbyteArray* data)
    : data(data), position(0), currentName(nullptr), inflater(nullptr), checksum(jnew<java_util_zip_CRC32>()) {}

jint rt_ZipResources_ZippedByteArray::u16(jint at) {
  return jint(uint8_t(data->data[at])) | jint(uint8_t(data->data[at + 1])) << 8;
}

jint rt_ZipResources_ZippedByteArray::u32(jint at) {
  return jint(uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16);
}

void rt_ZipResources_ZippedByteArray::headerError(jint flags, jint nameLength) {
  auto* text = jnew<java_lang_StringBuffer>();
  text->append(jUnsignedToString(uint32_t(flags), 4))->append(jchar('/'))->append(nameLength);
  jThrow(jnew<java_util_zip_ZipException>(text->toString()));
}

void rt_ZipResources_ZippedByteArray::entryError(const char* what) {
  jThrow(jnew<java_util_zip_ZipException>(concat(currentName, what)));
}

java_lang_String* rt_ZipResources_ZippedByteArray::readName(jint at, jint length) {
  return jnew<java_lang_String>(data, 0, at, length);
}

void rt_ZipResources_ZippedByteArray::end() {
  if (inflater != nullptr) inflater->end();
}

// Sizes in a data descriptor are trusted only in a one-entry archive whose
// end record and central header confirm them.
void rt_ZipResources_ZippedByteArray::checkSingleEntryDescriptor() {
  jint length = data->length;
  bool ok = length >= kEndRecordSize + 16 && u16(length - 12) == 1;
  if (ok) {
    jint directory = u32(length - 6);
    ok = directory >= 16 && directory <= length - 4 && u32(directory) == kCentralHeaderSignature &&
         u32(directory - 16) == kDescriptorSignature;
  }
  if (!ok) entryError(": EXT");
}

jbyteArray* rt_ZipResources_ZippedByteArray::inflateEntry(jint start, jint compressedSize, jint uncompressedSize) {
  // Deflate yields at most 1032 bytes per input byte (four 258-byte matches
  // of two bits each); a larger stated size would run dry while inflating
  // anyway, so it fails the same way before a huge array is allocated.
  if (int64_t(uncompressedSize) > (int64_t(compressedSize) + 1) * kMaxDeflateRatio) {
    jThrow(jnew<java_io_EOFException>(currentName));
  }
  if (inflater == nullptr) inflater = jnew<java_util_zip_Inflater>(true);
  else inflater->reset();
  // Raw inflation may look one byte past the data; never past the archive.
  jint inputLength = compressedSize < bytesLeft(start) ? compressedSize + 1 : compressedSize;
  inflater->setInput(data, start, inputLength);
  jbyteArray* out = jNewArray<jbyte>(uncompressedSize);
  jint filled = 0;
  try {
    while (filled < uncompressedSize) {
      jint n = inflater->inflate(out, filled, uncompressedSize - filled);
      if (n <= 0) jThrow(jnew<java_io_EOFException>(currentName));
      filled += n;
    }
  } catch (java_util_zip_DataFormatException* e) {
    java_lang_String* cause = e->getMessage() != nullptr ? e->getMessage() : ""_j;
    jThrow(jnew<java_util_zip_ZipException>(
        jnew<java_lang_StringBuffer>()->append(currentName)->append(": ")->append(cause)->toString()));
  }
  return out;
}

rt_Resource* rt_ZipResources_ZippedByteArray::next() {
  for (;;) {
    jint at = position;
    if (bytesLeft(at) < kLocalHeaderSize || u32(at) != kLocalHeaderSignature) return nullptr;
    jint flags = u16(at + 6);
    jint method = u16(at + 8);
    jint crc = u32(at + 14);
    jint compressedSize = u32(at + 18);
    jint uncompressedSize = u32(at + 22);
    jint nameLength = u16(at + 26);
    jint extraLength = u16(at + 28);
    jint nameStart = at + kLocalHeaderSize;
    bool descriptor = (flags & kFlagDescriptor) != 0;
    if ((flags & kFlagEncrypted) || (descriptor && method != 8) || nameLength == 0 ||
        nameLength > bytesLeft(nameStart)) {
      headerError(flags, nameLength);
    }
    java_lang_String* name = readName(nameStart, nameLength);
    jint dataStart = nameStart + nameLength + extraLength;
    if (descriptor) {
      currentName = name;
      checkSingleEntryDescriptor();
      jint record = u32(data->length - 6) - 16;
      crc = u32(record + 4);
      compressedSize = u32(record + 8);
      uncompressedSize = u32(record + 12);
    }
    bool isDirectory = name->chars[name->count - 1] == '/';
    if (!isDirectory) currentName = name;
    if (compressedSize < 0 || uncompressedSize < 0 || dataStart > data->length ||
        compressedSize > bytesLeft(dataStart)) {
      java_lang_String* label = isDirectory ? name : currentName;
      auto* text = jnew<java_lang_StringBuffer>()->append(label)->append(": ");
      text->append(jlong(uint32_t(compressedSize)))->append(jchar('>'))->append(data->length);
      jThrow(jnew<java_io_EOFException>(text->toString()));
    }
    position = dataStart + compressedSize + (descriptor ? 12 : 0);
    if (isDirectory) continue;
    rt_Resource* entry;
    if (method == 0) {
      if (uncompressedSize != compressedSize) entryError(": size");
      entry = jnew<rt_Resource>(name, data, dataStart, uncompressedSize);
    } else {
      entry = jnew<rt_Resource>(name, inflateEntry(dataStart, compressedSize, uncompressedSize), 0,
                                uncompressedSize);
    }
    checksum->reset();
    checksum->update(entry->data, entry->offset, entry->length);
    if (uint32_t(checksum->getValue()) != uint32_t(crc)) entryError(": crc");
    return entry;
  }
}
