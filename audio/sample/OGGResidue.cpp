#include "audio/sample/OGGResidue.h"

#include <algorithm>

J_DEFINE_CLASS(audio_sample_OGG_ResidueInfo, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A32, audio_sample_OGG_ResidueInfo*, &audio_sample_OGG_ResidueInfo::classRecord)
J_DEFINE_CLASS(audio_sample_OGG_ResidueLook, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A37, audio_sample_OGG_ResidueLook*, &audio_sample_OGG_ResidueLook::classRecord)

using Bits = audio_sample_OGG_Bits;

audio_sample_OGG_ResidueInfo* audio_sample_OGG_ResidueInfo::unpack(Bits& bits,
                                                                    jArray<audio_sample_OGG_CodeBook*>* codeBooks) {
  auto* info = jnew<audio_sample_OGG_ResidueInfo>();
  info->type = jint(bits.read(16));
  info->begin = jint(bits.read(24));
  info->end = jint(bits.read(24));
  info->partitionSize = jint(bits.read(24)) + 1;
  info->classifications = jint(bits.read(6)) + 1;
  info->classBook = jint(bits.read(8));
  Bits::check(!bits.eop && info->type <= 2 && info->classBook < codeBooks->length);
  // The class book's entries each name one partition's class per dimension.
  Bits::check(codeBooks->data[info->classBook]->dimensions > 0);
  info->cascade = jNewArray<jint>(64);
  info->books = jNewArray<jint>(64 * 8);
  for (jint c = 0; c < info->classifications; c++) {
    jint passes = jint(bits.read(3));
    if (bits.readFlag()) passes |= jint(bits.read(5)) << 3;
    info->cascade->data[c] = passes;
  }
  for (jint c = 0; c < info->classifications; c++) {
    for (jint pass = 0; pass < 8; pass++) {
      jint book = -1;
      if (info->cascade->data[c] & (1 << pass)) {
        book = jint(bits.read(8));
        Bits::check(book < codeBooks->length);
        // A partition is filled by whole vectors, so the vectors must tile it.
        audio_sample_OGG_CodeBook* b = codeBooks->data[book];
        Bits::check(b->values != nullptr && info->partitionSize % b->dimensions == 0);
      }
      info->books->data[c * 8 + pass] = book;
    }
  }
  Bits::check(!bits.eop);
  return info;
}

audio_sample_OGG_ResidueLook::audio_sample_OGG_ResidueLook(audio_sample_OGG_ResidueInfo* info,
                                                           jArray<audio_sample_OGG_CodeBook*>* books)
    : info(info),
      stages(0),
      partBooks(jNewArray<audio_sample_OGG_CodeBook*>(info->classifications * 8)),
      classBook(books->data[info->classBook]),
      partitionClasses(nullptr) {
  for (jint c = 0; c < info->classifications; c++) {
    for (jint pass = 0; pass < 8; pass++) {
      jint book = info->books->data[c * 8 + pass];
      if (book < 0) continue;
      partBooks->data[c * 8 + pass] = books->data[book];
      stages = std::max(stages, pass + 1);
    }
  }
}

void audio_sample_OGG_ResidueLook::decode(Bits& bits, jfloat* spectrum, jint n) {
  jint begin = std::min(info->begin, n), end = std::min(info->end, n);
  if (end <= begin) return;
  jint size = info->partitionSize;
  jint partitions = (end - begin) / size;
  jint perWord = classBook->dimensions;
  if (partitionClasses == nullptr || partitionClasses->length < partitions)
    partitionClasses = jNewArray<jint>(partitions);
  for (jint pass = 0; pass < stages; pass++) {
    for (jint p = 0; p < partitions;) {
      if (pass == 0 && !decodeClasses(bits, p, partitions)) return;
      for (jint k = 0; k < perWord && p < partitions; k++, p++) {
        audio_sample_OGG_CodeBook* book = partBooks->data[partitionClasses->data[p] * 8 + pass];
        if (book != nullptr && !decodePartition(bits, book, spectrum + begin + p * size)) return;
      }
    }
  }
}

// One class word: the classes of the next perWord partitions, the first in
// the highest digit. Digits for partitions past the last are dropped first
// (they end at 0 after a few divisions, whatever the book's dimensions).
bool audio_sample_OGG_ResidueLook::decodeClasses(Bits& bits, jint first, jint partitions) {
  jint word = classBook->decode(bits);
  if (word < 0) return false;
  jint classes = info->classifications;
  jint perWord = classBook->dimensions;
  jint kept = std::min(perWord, partitions - first);
  if (classes == 1) word = 0;
  for (jint k = kept; k < perWord && word != 0; k++) word /= classes;
  for (jint k = kept - 1; k >= 0; k--) {
    partitionClasses->data[first + k] = word % classes;
    word /= classes;
  }
  return true;
}

bool audio_sample_OGG_ResidueLook::decodePartition(Bits& bits, audio_sample_OGG_CodeBook* book, jfloat* out) {
  jint size = info->partitionSize;
  jint dims = book->dimensions;
  const jfloat* values = book->values->data;
  if (info->type == 0) {
    // Vector element d of step i lands at i + d * steps. A partition that
    // the packet ends inside adds nothing, as in the reference decoder. The
    // partition fits into half a block, so steps <= 4096.
    jint steps = size / dims;
    jint entries[4096];
    for (jint i = 0; i < steps; i++) {
      if ((entries[i] = book->decode(bits)) < 0) return false;
    }
    for (jint i = 0; i < steps; i++) {
      const jfloat* v = values + entries[i] * dims;
      for (jint d = 0; d < dims; d++) out[i + d * steps] += v[d];
    }
    return true;
  }
  for (jint i = 0; i < size; i += dims) {
    jint entry = book->decode(bits);
    if (entry < 0) return false;
    const jfloat* v = values + entry * dims;
    for (jint d = 0; d < dims; d++) out[i + d] += v[d];
  }
  return true;
}
