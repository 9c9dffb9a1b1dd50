#include "audio/sample/OGGFloor.h"

#include <algorithm>
#include <cmath>

J_DEFINE_CLASS(audio_sample_OGG_Floor0Info, java_lang_Object, nullptr)
J_DEFINE_CLASS(audio_sample_OGG_Floor1Info, java_lang_Object, nullptr)
J_DEFINE_CLASS(audio_sample_OGG_FloorMem, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A7, audio_sample_OGG_FloorMem*, &audio_sample_OGG_FloorMem::classRecord)
J_DEFINE_CLASS(audio_sample_OGG_FloorLook, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A30, audio_sample_OGG_FloorLook*, &audio_sample_OGG_FloorLook::classRecord)
J_DEFINE_CLASS(audio_sample_OGG_Floor0Look, audio_sample_OGG_FloorLook, nullptr)
J_DEFINE_CLASS(audio_sample_OGG_Floor1Look, audio_sample_OGG_FloorLook, &audio_sample_OGG_Floor1Look::clinit)

jfloatArray* audio_sample_OGG_Floor1Look::inverseDB;

using Bits = audio_sample_OGG_Bits;

audio_sample_OGG_FloorMem::audio_sample_OGG_FloorMem()
    : unused(true),
      amplitude(0),
      coefficients(jNewArray<jfloat>(256)),
      yValues(jNewArray<jint>(audio_sample_OGG_Floor1Info::maxPosts)) {}

// ---------------------------------------------------------------------------
// Dispatch by floor type (the nested classes have no virtual operations)
// ---------------------------------------------------------------------------

void audio_sample_OGG_FloorLook::decode(Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
                                        audio_sample_OGG_FloorMem* mem) {
  mem->unused = true;
  if (type == 0)
    static_cast<audio_sample_OGG_Floor0Look*>(this)->decode(bits, books, mem);
  else
    static_cast<audio_sample_OGG_Floor1Look*>(this)->decode(bits, books, mem);
  if (bits.eop) mem->unused = true;
}

void audio_sample_OGG_FloorLook::applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum) {
  if (type == 0)
    static_cast<audio_sample_OGG_Floor0Look*>(this)->applyCurve(mem, spectrum);
  else
    static_cast<audio_sample_OGG_Floor1Look*>(this)->applyCurve(mem, spectrum);
}

// ---------------------------------------------------------------------------
// Floor 0
// ---------------------------------------------------------------------------

audio_sample_OGG_Floor0Info* audio_sample_OGG_Floor0Info::unpack(Bits& bits,
                                                                  jArray<audio_sample_OGG_CodeBook*>* codeBooks) {
  auto* info = jnew<audio_sample_OGG_Floor0Info>();
  info->order = jint(bits.read(8));
  info->rate = jint(bits.read(16));
  info->barkMapSize = jint(bits.read(16));
  info->amplitudeBits = jint(bits.read(6));
  info->amplitudeOffset = jint(bits.read(8));
  jint count = jint(bits.read(4)) + 1;
  Bits::check(!bits.eop && info->rate > 0 && info->barkMapSize > 0);
  info->books = jNewArray<jint>(count);
  for (jint i = 0; i < count; i++) {
    jint book = jint(bits.read(8));
    // LSP coefficients are vectors: the book needs values.
    Bits::check(book < codeBooks->length && codeBooks->data[book]->values != nullptr);
    info->books->data[i] = book;
  }
  Bits::check(!bits.eop);
  return info;
}

audio_sample_OGG_Floor0Look::audio_sample_OGG_Floor0Look(audio_sample_OGG_Floor0Info* info, jint n)
    : audio_sample_OGG_FloorLook(0), info(info), n(n), barkMap(jNewArray<jint>(n + 1)) {
  auto bark = [](double f) { return 13.1 * std::atan(.00074 * f) + 2.24 * std::atan(.0000000185 * f * f) + .0001 * f; };
  double scale = info->barkMapSize / bark(.5 * info->rate);
  for (jint i = 0; i < n; i++) {
    double mapped = std::floor(bark(double(info->rate) * i / (2.0 * n)) * scale);
    barkMap->data[i] = jint(std::min(mapped, double(info->barkMapSize - 1)));
  }
  barkMap->data[n] = -1;
}

void audio_sample_OGG_Floor0Look::decode(Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
                                         audio_sample_OGG_FloorMem* mem) {
  jint bitsLeft = info->amplitudeBits;
  uint64_t amplitude = bits.read(std::min(bitsLeft, jint(32)));
  if (bitsLeft > 32) amplitude |= uint64_t(bits.read(bitsLeft - 32)) << 32;
  if (amplitude == 0 || bits.eop) return;
  jint bookNumber = jint(bits.read(Bits::ilog(info->books->length)));
  if (bits.eop || bookNumber >= info->books->length) return;
  audio_sample_OGG_CodeBook* book = books->data[info->books->data[bookNumber]];
  jint dims = book->dimensions;
  jfloat last = 0;
  for (jint i = 0; i < info->order;) {
    jint entry = book->decode(bits);
    if (entry < 0) return;
    const jfloat* vector = book->values->data + entry * dims;
    for (jint d = 0; d < dims && i < info->order; d++, i++) mem->coefficients->data[i] = vector[d] + last;
    last += vector[dims - 1];
  }
  mem->amplitude = jint(std::min(amplitude, uint64_t(0x7fffffff)));
  mem->unused = false;
}

void audio_sample_OGG_Floor0Look::applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum) {
  jint order = info->order;
  double cosines[256];
  for (jint j = 0; j < order; j++) cosines[j] = std::cos(double(mem->coefficients->data[j]));
  double level = double(mem->amplitude) * info->amplitudeOffset / (std::ldexp(1.0, info->amplitudeBits) - 1);
  const jint* map = barkMap->data;
  for (jint i = 0; i < n;) {
    double cosOmega = std::cos(M_PI * map[i] / info->barkMapSize);
    double p, q;
    if (order & 1) {
      p = 1 - cosOmega * cosOmega;
      q = .25;
    } else {
      p = (1 - cosOmega) / 2;
      q = (1 + cosOmega) / 2;
    }
    for (jint j = 1; j < order; j += 2) p *= 4 * (cosines[j] - cosOmega) * (cosines[j] - cosOmega);
    for (jint j = 0; j < order; j += 2) q *= 4 * (cosines[j] - cosOmega) * (cosines[j] - cosOmega);
    jfloat value = jfloat(std::exp(.11512925 * (level / std::sqrt(p + q) - info->amplitudeOffset)));
    for (jint run = map[i]; i < n && map[i] == run; i++) spectrum[i] *= value;
  }
}

// ---------------------------------------------------------------------------
// Floor 1
// ---------------------------------------------------------------------------

audio_sample_OGG_Floor1Info* audio_sample_OGG_Floor1Info::unpack(Bits& bits, jint bookCount) {
  auto* info = jnew<audio_sample_OGG_Floor1Info>();
  info->partitionClass = jNewArray<jint>(31);
  info->classDimensions = jNewArray<jint>(16);
  info->classSubclasses = jNewArray<jint>(16);
  info->classMasterBook = jNewArray<jint>(16);
  info->subclassBooks = jNewArray<jint>(16 * 8);
  info->xList = jNewArray<jint>(maxPosts);
  info->readClasses(bits, bookCount);
  info->readPosts(bits);
  Bits::check(!bits.eop);
  return info;
}

void audio_sample_OGG_Floor1Info::readClasses(Bits& bits, jint bookCount) {
  partitions = jint(bits.read(5));
  jint classes = 0;
  for (jint i = 0; i < partitions; i++) {
    partitionClass->data[i] = jint(bits.read(4));
    classes = std::max(classes, partitionClass->data[i] + 1);
  }
  for (jint c = 0; c < classes; c++) {
    classDimensions->data[c] = jint(bits.read(3)) + 1;
    classSubclasses->data[c] = jint(bits.read(2));
    if (classSubclasses->data[c] != 0) {
      classMasterBook->data[c] = jint(bits.read(8));
      Bits::check(classMasterBook->data[c] < bookCount);
    }
    for (jint s = 0; s < (1 << classSubclasses->data[c]); s++) {
      jint book = jint(bits.read(8)) - 1;
      Bits::check(book < bookCount);
      subclassBooks->data[c * 8 + s] = book;
    }
  }
}

void audio_sample_OGG_Floor1Info::readPosts(Bits& bits) {
  multiplier = jint(bits.read(2)) + 1;
  rangeBits = jint(bits.read(4));
  xList->data[0] = 0;
  xList->data[1] = 1 << rangeBits;
  posts = 2;
  for (jint i = 0; i < partitions; i++) {
    jint dims = classDimensions->data[partitionClass->data[i]];
    Bits::check(posts + dims <= maxPosts);
    for (jint d = 0; d < dims; d++) xList->data[posts++] = jint(bits.read(rangeBits));
  }
  // Two posts at one X would make a line of no width.
  for (jint i = 0; i < posts; i++)
    for (jint j = i + 1; j < posts; j++) Bits::check(xList->data[i] != xList->data[j]);
}

audio_sample_OGG_Floor1Look::audio_sample_OGG_Floor1Look(audio_sample_OGG_Floor1Info* info, jint n)
    : audio_sample_OGG_FloorLook(1),
      info(info),
      sortedOrder(jNewArray<jint>(info->posts)),
      lowNeighbour(jNewArray<jint>(info->posts)),
      highNeighbour(jNewArray<jint>(info->posts)),
      posts(info->posts),
      range(256 / info->multiplier + (info->multiplier == 3 ? 1 : 0)),
      n(n) {
  const jint* x = info->xList->data;
  for (jint i = 0; i < posts; i++) sortedOrder->data[i] = i;
  std::sort(sortedOrder->data, sortedOrder->data + posts, [&](jint a, jint b) { return x[a] < x[b]; });
  for (jint i = 2; i < posts; i++) {
    jint low = 0, high = 1;
    for (jint j = 0; j < i; j++) {
      if (x[j] < x[i] && x[j] > x[low]) low = j;
      if (x[j] > x[i] && x[j] < x[high]) high = j;
    }
    lowNeighbour->data[i] = low;
    highNeighbour->data[i] = high;
  }
}

void audio_sample_OGG_Floor1Look::decode(Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
                                         audio_sample_OGG_FloorMem* mem) {
  if (!bits.readFlag()) return;
  jint* y = mem->yValues->data;
  jint yBits = Bits::ilog(range - 1);
  y[0] = jint(bits.read(yBits));
  y[1] = jint(bits.read(yBits));
  jint offset = 2;
  for (jint i = 0; i < info->partitions; i++) {
    jint cls = info->partitionClass->data[i];
    jint dims = info->classDimensions->data[cls];
    jint subBits = info->classSubclasses->data[cls];
    jint subMask = (1 << subBits) - 1;
    jint choice = 0;
    if (subBits != 0) {
      choice = books->data[info->classMasterBook->data[cls]]->decode(bits);
      if (choice < 0) return;
    }
    for (jint d = 0; d < dims; d++) {
      jint book = info->subclassBooks->data[cls * 8 + (choice & subMask)];
      choice >>= subBits;
      jint value = 0;
      if (book >= 0 && (value = books->data[book]->decode(bits)) < 0) return;
      y[offset + d] = value;
    }
    offset += dims;
  }
  mem->unused = false;
}

// Amplitude value synthesis: each post's Y from the line between its
// neighbours and the coded difference. Results are kept inside the range, so
// every dB step stays a valid table index whatever the packet holds.
void audio_sample_OGG_Floor1Look::synthesise(const jint* y, jint* finalY, bool* step2) const {
  const jint* x = info->xList->data;
  auto clampY = [&](jint v) { return v < 0 ? 0 : (v >= range ? range - 1 : v); };
  step2[0] = step2[1] = true;
  finalY[0] = clampY(y[0]);
  finalY[1] = clampY(y[1]);
  for (jint i = 2; i < posts; i++) {
    jint low = lowNeighbour->data[i], high = highNeighbour->data[i];
    jint dy = finalY[high] - finalY[low], adx = x[high] - x[low];
    jint offset = std::abs(dy) * (x[i] - x[low]) / adx;
    jint predicted = dy < 0 ? finalY[low] - offset : finalY[low] + offset;
    jint value = y[i];
    jint highRoom = range - predicted, lowRoom = predicted;
    jint room = std::min(highRoom, lowRoom) * 2;
    if (value == 0) {
      step2[i] = false;
      finalY[i] = predicted;
      continue;
    }
    step2[low] = step2[high] = step2[i] = true;
    if (value >= room)
      finalY[i] = clampY(highRoom > lowRoom ? value - lowRoom + predicted : predicted - value + highRoom - 1);
    else
      finalY[i] = (value & 1) ? predicted - (value + 1) / 2 : predicted + value / 2;
  }
}

void audio_sample_OGG_Floor1Look::applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum) {
  jint finalY[audio_sample_OGG_Floor1Info::maxPosts];
  bool step2[audio_sample_OGG_Floor1Info::maxPosts];
  synthesise(mem->yValues->data, finalY, step2);
  const jint* x = info->xList->data;
  jint mult = info->multiplier;
  jint lx = 0, ly = finalY[0] * mult;
  for (jint k = 1; k < posts; k++) {
    jint i = sortedOrder->data[k];
    if (!step2[i]) continue;
    jint hy = finalY[i] * mult;
    renderLine(lx, ly, x[i], hy, n, spectrum);
    lx = x[i];
    ly = hy;
  }
  // Past the last post the curve stays at that post's level.
  const jfloat* table = inverseDB->data;
  for (jint i = lx; i < n; i++) spectrum[i] *= table[ly];
}

// Integer line from (x0, y0) to (x1, y1), x1 excluded, clipped at n; each
// spectrum value is scaled by the dB step of its point.
void audio_sample_OGG_Floor1Look::renderLine(jint x0, jint y0, jint x1, jint y1, jint n, jfloat* spectrum) {
  if (x0 >= n) return;
  const jfloat* table = inverseDB->data;
  jint dy = y1 - y0, adx = x1 - x0;
  jint base = dy / adx;
  jint step = dy < 0 ? base - 1 : base + 1;
  jint ady = std::abs(dy) - std::abs(base) * adx;
  jint end = std::min(x1, n);
  jint y = y0, err = 0;
  spectrum[x0] *= table[y];
  for (jint x = x0 + 1; x < end; x++) {
    err += ady;
    if (err >= adx) {
      err -= adx;
      y += step;
    } else {
      y += base;
    }
    spectrum[x] *= table[y];
  }
}

void audio_sample_OGG_Floor1Look::clinit() {
  // Steps of 140/256 dB from -139.45 dB up to 0 dB.
  inverseDB = jNewArray<jfloat>(256);
  for (jint i = 0; i < 256; i++) inverseDB->data[i] = jfloat(std::pow(10.0, (i - 255) * (140.0 / 256.0) / 20.0));
}
