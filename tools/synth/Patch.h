// What one sounding layer is made of: an oscillator or noise, a pitch
// movement, a filter and an amplitude envelope. An effect recipe is a list
// of layers placed in time; an instrument of a score is a list of layers
// that every note starts together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int sampleRate = 22050;

enum class Wave { sine, triangle, saw, square, noise, crackle };
enum class FilterMode { none, lowpass, highpass, bandpass };

// Attack and decay run while the gate is open; the release starts from
// wherever the level stands when it closes.
struct Envelope {
  double attack = 0.002;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.05;
};

struct Layer {
  Wave wave = Wave::sine;
  double width = 0.5;          // square: the duty cycle
  double pitchFrom = 440.0;    // effects: Hz at the start
  double pitchTo = 0.0;        // effects: Hz at the end of the glide; 0 keeps pitchFrom
  double glide = -1.0;         // seconds of the pitch sweep; below 0 the whole layer
  double ratio = 1.0;          // instruments: frequency as a multiple of the note
  double drop = 1.0;           // instruments: start at note * drop ...
  double dropTime = 0.0;       // ... and fall towards the note with this time constant
  double vibratoRate = 0.0;    // Hz
  double vibratoDepth = 0.0;   // semitones
  double detune = 0.0;         // cents of a second, equally loud oscillator
  FilterMode filter = FilterMode::none;
  double cutoffFrom = 2000.0;
  double cutoffTo = 0.0;       // 0 keeps cutoffFrom
  double resonance = 0.7;      // filter Q
  double density = 200.0;      // crackle: clicks per second
  Envelope envelope;
  double gain = 0.0;           // dB
  double at = 0.0;             // effects: start time in seconds
  double hold = 0.1;           // effects: how long the gate stays open
};

using Patch = std::vector<Layer>;

// One rendered voice: adds gain * velocity * layer output into out from
// the sample start on, growing out as needed. frequency is the note for
// instruments (0 for effects: the layer's own pitch applies).
void renderLayer(const Layer& layer, double frequency, double gate, double velocity, uint32_t seed,
                 std::vector<double>& out, size_t start);

}  // namespace synth
