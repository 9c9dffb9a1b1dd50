#include "lib/java/util/zip/ZLIB.h"

#include <gc/gc.h>
#include <zlib.h>

#include <cstring>

J_DEFINE_CLASS(java_util_zip_ZLIB, java_lang_Object, nullptr)

namespace {

// Layout of the holder list.
constexpr intptr_t kStreamEntry = 0;
constexpr intptr_t kCapacityEntry = 1;
constexpr intptr_t kCountEntry = 2;
constexpr intptr_t kFirstBlock = 3;
constexpr intptr_t kStartCapacity = 10;

intptr_t entryValue(void** list, intptr_t entry) { return reinterpret_cast<intptr_t>(list[entry]); }
void setEntryValue(void** list, intptr_t entry, intptr_t value) { list[entry] = reinterpret_cast<void*>(value); }

void* answerNull(size_t) { return nullptr; }

// Collector memory for zlib, answering null instead of throwing when the
// collector is exhausted: an exception must never unwind through zlib, which
// would leave its state half-updated. zlib reports Z_MEM_ERROR instead.
void* allocQuietly(size_t bytes, bool pointerFree) {
  GC_oom_func previous = GC_get_oom_fn();
  GC_set_oom_fn(answerNull);
  void* mem = pointerFree ? GC_malloc_atomic(bytes) : GC_malloc(bytes);
  GC_set_oom_fn(previous);
  return mem;
}

// A list of twice the capacity with the entries copied; null when memory
// runs out (the old list then stays in use).
void** grownList(void** list) {
  intptr_t capacity = entryValue(list, kCapacityEntry);
  auto** bigger = static_cast<void**>(allocQuietly(size_t(capacity) * 2 * sizeof(void*), false));
  if (bigger == nullptr) return nullptr;
  memcpy(bigger, list, size_t(capacity) * sizeof(void*));
  setEntryValue(bigger, kCapacityEntry, capacity * 2);
  GC_free(list);
  return bigger;
}

}  // namespace

java_util_zip_ZLIB::java_util_zip_ZLIB()
    : stream(nullptr), buf(nullptr), off(0), len(0), finished(false), finish(false) {
  allocStream();
  clearStream();
}

void java_util_zip_ZLIB::allocStream() {
  stream = static_cast<void**>(jAllocObject(size_t(kStartCapacity) * sizeof(void*)));
  stream[kStreamEntry] = jAllocAtomic(sizeof(z_stream));
  setEntryValue(stream, kCapacityEntry, kStartCapacity);
  setEntryValue(stream, kCountEntry, kFirstBlock);
}

void java_util_zip_ZLIB::clearStream() {
  z_stream* z = zstream();
  memset(z, 0, sizeof(z_stream));
  z->zalloc = zalloc;
  z->zfree = zfree;
  z->opaque = this;
}

z_stream_s* java_util_zip_ZLIB::zstream() { return static_cast<z_stream*>(stream[kStreamEntry]); }

void java_util_zip_ZLIB::releaseStream() {
  if (stream == nullptr) return;
  intptr_t count = entryValue(stream, kCountEntry);
  for (intptr_t i = kFirstBlock; i < count; i++) GC_free(stream[i]);
  GC_free(stream[kStreamEntry]);
  GC_free(stream);
  stream = nullptr;
}

void* java_util_zip_ZLIB::zalloc(void* opaque, unsigned items, unsigned size) {
  auto* owner = static_cast<java_util_zip_ZLIB*>(opaque);
  uint64_t bytes = uint64_t(items) * size;
  if (bytes == 0 || bytes > (uint64_t(1) << 31)) return nullptr;
  void** list = owner->stream;
  if (entryValue(list, kCountEntry) >= entryValue(list, kCapacityEntry)) {
    list = grownList(list);
    if (list == nullptr) return nullptr;
    owner->stream = list;
  }
  void* block = allocQuietly(size_t(bytes), true);
  if (block == nullptr) return nullptr;
  intptr_t count = entryValue(list, kCountEntry);
  list[count] = block;
  setEntryValue(list, kCountEntry, count + 1);
  return block;
}

void java_util_zip_ZLIB::zfree(void* opaque, void* block) {
  auto* owner = static_cast<java_util_zip_ZLIB*>(opaque);
  void** list = owner->stream;
  intptr_t count = entryValue(list, kCountEntry);
  for (intptr_t i = count - 1; i >= kFirstBlock; i--) {
    if (list[i] != block) continue;
    memmove(list + i, list + i + 1, size_t(count - 1 - i) * sizeof(void*));
    list[count - 1] = nullptr;
    setEntryValue(list, kCountEntry, count - 1);
    GC_free(block);
    return;
  }
}
