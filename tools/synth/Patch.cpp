#include "tools/synth/Patch.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double pi = 3.14159265358979323846;

// xorshift32: the same seed gives the same noise on every machine.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;
  }
};

// Smooths the two corners a naive saw or square has per cycle, so that
// high notes do not fold back as audible aliases at this low rate.
double polyBlep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct Oscillator {
  double phase = 0.0;
  double triangle = 0.0;  // the integrated square of the triangle wave

  double next(Wave wave, double width, double step) {
    double out = 0.0;
    switch (wave) {
      case Wave::sine: out = std::sin(2.0 * pi * phase); break;
      case Wave::saw: out = 2.0 * phase - 1.0 - polyBlep(phase, step); break;
      case Wave::square:
      case Wave::triangle: {
        double shifted = phase + (1.0 - width);
        if (shifted >= 1.0) shifted -= 1.0;
        out = (phase < width ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(shifted, step);
        if (wave == Wave::triangle) {
          triangle = 0.999 * triangle + 4.0 * step * out;
          out = triangle;
        }
        break;
      }
      default: break;
    }
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);
    return out;
  }
};

// The state-variable filter in its trapezoidal form: stable under the fast
// cutoff sweeps the effects use.
struct Filter {
  double s1 = 0.0, s2 = 0.0;

  double next(FilterMode mode, double cutoff, double q, double x) {
    cutoff = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
    double g = std::tan(pi * cutoff / sampleRate);
    double k = 1.0 / q;
    double high = (x - (k + g) * s1 - s2) / (1.0 + g * (k + g));
    double band = g * high + s1;
    double low = g * band + s2;
    s1 = g * high + band;
    s2 = g * band + low;
    switch (mode) {
      case FilterMode::lowpass: return low;
      case FilterMode::highpass: return high;
      case FilterMode::bandpass: return band * k;
      default: return x;
    }
  }
};

double attackDecayLevel(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
  return e.sustain;
}

// A release that falls steeply first and lands softly on zero.
double releaseLevel(const Envelope& e, double fromLevel, double t) {
  if (e.release <= 0.0 || t >= e.release) return 0.0;
  double rest = 1.0 - t / e.release;
  return fromLevel * rest * rest * rest;
}

double sweep(double from, double to, double fraction) {
  if (to <= 0.0 || to == from) return from;
  return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

}  // namespace

void renderLayer(const Layer& layer, double frequency, double gate, double velocity, uint32_t seed,
                 std::vector<double>& out, size_t start) {
  const Envelope& e = layer.envelope;
  double length = gate + e.release;
  size_t count = size_t(std::ceil(length * sampleRate));
  if (out.size() < start + count) out.resize(start + count, 0.0);
  double amplitude = std::pow(10.0, layer.gain / 20.0) * velocity;
  double glide = layer.glide > 0.0 ? layer.glide : length;
  double gateLevel = attackDecayLevel(e, gate);
  Oscillator first, second;
  second.phase = 0.37;  // detuned copies that start together would beat from silence
  Filter filter;
  Noise noise(seed);
  for (size_t i = 0; i < count; i++) {
    double t = double(i) / sampleRate;
    double level = t < gate ? attackDecayLevel(e, t) : releaseLevel(e, gateLevel, t - gate);
    double pitch = frequency > 0.0 ? frequency * layer.ratio : sweep(layer.pitchFrom, layer.pitchTo, t / glide);
    if (layer.drop != 1.0 && layer.dropTime > 0.0) pitch *= std::pow(layer.drop, std::exp(-t / layer.dropTime));
    if (layer.vibratoDepth != 0.0)
      pitch *= std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(2.0 * pi * layer.vibratoRate * t));
    double step = std::min(pitch / sampleRate, 0.49);
    double x;
    if (layer.wave == Wave::noise) {
      x = noise.next();
    } else if (layer.wave == Wave::crackle) {
      double chance = layer.density / sampleRate;
      x = (noise.next() * 0.5 + 0.5) < chance ? noise.next() : 0.0;
    } else {
      x = first.next(layer.wave, layer.width, step);
      if (layer.detune != 0.0) {
        double detuned = std::min(step * std::pow(2.0, layer.detune / 1200.0), 0.49);
        x = 0.5 * (x + second.next(layer.wave, layer.width, detuned));
      }
    }
    if (layer.filter != FilterMode::none)
      x = filter.next(layer.filter, sweep(layer.cutoffFrom, layer.cutoffTo, t / length), layer.resonance, x);
    out[start + i] += amplitude * level * x;
  }
}

}  // namespace synth
