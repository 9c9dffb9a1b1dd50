// The inverse MDCT and the windows of the Vorbis decoder.
//
// The inverse MDCT of n/2 coefficients X is
//   y[i] = sum over k of X[k] cos(2 pi / n (i + 1/2 + n/4) (k + 1/2)),
// which is a DCT-IV of size m = n/2 read out with a quarter-block shift and
// the DCT-IV's symmetries. The DCT-IV goes through a complex FFT of size n/4:
// z[j] = (X[2j] + i X[m-1-2j]) e^(-i pi j / m), Z = FFT(z), then
// Z[p] e^(-i pi (p + 1/4) / m) gives u[2p] as its real part and u[m-1-2p] as
// minus its imaginary part.
#include <cmath>

#include "audio/sample/OGG.h"

// Table layout for n: pre-twiddle cos, sin (n/4 each), post-twiddle cos, sin
// (n/4 each), FFT twiddle cos, sin (n/8 each).
jfloatArray* audio_sample_OGG::imdctTable(jint log2n) {
  if (imdctTables->data[log2n] != nullptr) return imdctTables->data[log2n];
  jint n = 1 << log2n, m = n / 2, k = n / 4;
  jfloatArray* table = jNewArray<jfloat>(4 * k + k);
  jfloat* t = table->data;
  for (jint j = 0; j < k; j++) {
    t[j] = jfloat(std::cos(M_PI * j / m));
    t[k + j] = jfloat(std::sin(M_PI * j / m));
    t[2 * k + j] = jfloat(std::cos(M_PI * (j + 0.25) / m));
    t[3 * k + j] = jfloat(std::sin(M_PI * (j + 0.25) / m));
  }
  for (jint j = 0; j < k / 2; j++) {
    t[4 * k + j] = jfloat(std::cos(2 * M_PI * j / k));
    t[4 * k + k / 2 + j] = jfloat(std::sin(2 * M_PI * j / k));
  }
  jint log2k = log2n - 2;
  jintArray* reverse = jNewArray<jint>(k);
  for (jint j = 0; j < k; j++) {
    jint r = 0;
    for (jint b = 0; b < log2k; b++) r |= ((j >> b) & 1) << (log2k - 1 - b);
    reverse->data[j] = r;
  }
  bitReverse->data[log2n] = reverse;
  imdctTables->data[log2n] = table;
  return table;
}

void audio_sample_OGG::inverseMdct(jint log2n, jfloat* x, jfloat* out) {
  jint n = 1 << log2n, m = n / 2, k = n / 4;
  const jfloat* t = imdctTable(log2n)->data;
  const jint* reverse = bitReverse->data[log2n]->data;
  const jfloat *preCos = t, *preSin = t + k, *postCos = t + 2 * k, *postSin = t + 3 * k;
  // The FFT works in the two halves of out, which is filled only at the end.
  jfloat* re = out;
  jfloat* im = out + k;
  for (jint j = 0; j < k; j++) {
    jfloat a = x[2 * j], b = x[m - 1 - 2 * j];
    jint r = reverse[j];
    re[r] = a * preCos[j] + b * preSin[j];
    im[r] = b * preCos[j] - a * preSin[j];
  }
  fft(log2n - 2, re, im);
  jfloat* u = x;  // the coefficients are used up
  for (jint p = 0; p < k; p++) {
    jfloat zr = re[p], zi = im[p];
    u[2 * p] = zr * postCos[p] + zi * postSin[p];
    u[m - 1 - 2 * p] = zr * postSin[p] - zi * postCos[p];
  }
  jint q = m / 2;
  for (jint i = 0; i < q; i++) out[i] = u[i + q];
  for (jint i = q; i < 3 * q; i++) out[i] = -u[3 * q - 1 - i];
  for (jint i = 3 * q; i < n; i++) out[i] = -u[i - 3 * q];
}

// In-place radix-2 FFT (e^(-2 pi i jp / k)) of bit-reversed input.
void audio_sample_OGG::fft(jint log2k, jfloat* re, jfloat* im) {
  jint k = 1 << log2k;
  const jfloat* t = imdctTables->data[log2k + 2]->data;
  const jfloat* twCos = t + 4 * k;
  const jfloat* twSin = t + 4 * k + k / 2;
  for (jint size = 2, stride = k / 2; size <= k; size *= 2, stride /= 2) {
    jint half = size / 2;
    for (jint start = 0; start < k; start += size) {
      for (jint j = 0; j < half; j++) {
        jfloat c = twCos[j * stride], s = twSin[j * stride];
        jint a = start + j, b = a + half;
        // (re + i im) * (c - i s)
        jfloat tr = re[b] * c + im[b] * s;
        jfloat ti = im[b] * c - re[b] * s;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
    }
  }
}

// A slope of the given length: sin(pi/2 sin^2((i + 1/2) / length pi/2)).
jfloatArray* audio_sample_OGG::slope(jint length) {
  jint log = 0;
  while ((1 << log) < length) log++;
  if (slopes->data[log] != nullptr) return slopes->data[log];
  const double halfPi = double(jfloat(M_PI / 2));
  jfloatArray* values = jNewArray<jfloat>(length);
  for (jint i = 0; i < length; i++) {
    double s = std::sin((i + 0.5) / length * halfPi);
    values->data[i] = jfloat(std::sin(halfPi * s * s));
  }
  slopes->data[log] = values;
  return values;
}

void audio_sample_OGG::applyWindow(jfloat* samples, jint n, jint leftHalf, jint rightHalf) {
  jint leftStart = n / 4 - leftHalf / 2;
  jint rightStart = 3 * n / 4 - rightHalf / 2;
  const jfloat* rise = slope(leftHalf)->data;
  const jfloat* fall = slope(rightHalf)->data;
  for (jint i = 0; i < leftStart; i++) samples[i] = 0;
  for (jint i = 0; i < leftHalf; i++) samples[leftStart + i] *= rise[i];
  for (jint i = 0; i < rightHalf; i++) samples[rightStart + i] *= fall[rightHalf - 1 - i];
  for (jint i = rightStart + rightHalf; i < n; i++) samples[i] = 0;
}
