// The two text sources the synthesiser renders, and how each becomes
// samples: an effect recipe (".sfx": layers placed in time) and a score
// (".score": instruments, patterns of notes, sections and the song that
// strings them together). Both are line-based: a keyword and its numbers,
// '#' to the end of a line a comment. The formats are told in full in
// data/sounds/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/synth/Patch.h"

namespace synth {

// A fault in a source, its message already naming file and line.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What every source may say about its output.
struct Output {
  double loudness = -16.0;  // dBFS RMS of the loudest 100 ms window
  double peak = -1.5;       // dBFS, the highest sample allowed
  bool loop = false;        // the end runs on into the start
  double crossfade = 0.0;   // loops of held sounds: seconds over which the start takes over
  uint32_t seed = 1;
  double echoTime = 0.0, echoFeedback = 0.0, echoLevel = 0.0;
};

struct Recipe {
  Output output;
  double length = 0.0;  // seconds; 0: as long as the layers sound
  int variants = 1;     // renders numbered 1..variants, each a little apart
  double vary = 0.0;    // cents between neighbouring variants
  Patch layers;
};

struct Note {
  int step = 0, steps = 1;  // start and length in steps
  std::vector<double> frequencies;
  double velocity = 0.8;
};

struct Instrument {
  Patch layers;
  double legato = 0.9;  // part of a note's steps its gate stays open
};

struct Pattern {
  std::string instrument;
  int steps = 0;
  std::vector<Note> notes;
};

struct Score {
  Output output;
  double tempo = 120.0;  // beats a minute
  int beatsPerBar = 4, stepsPerBeat = 4, bars = 0;
  int loopStart = 1;  // the bar the loop starts from; the bars before it are an intro played once
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, std::vector<std::vector<std::string>>> sections;  // tracks of pattern names
  std::vector<std::string> song;
  int totalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
  int introSteps() const { return (loopStart - 1) * beatsPerBar * stepsPerBeat; }
  double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
};

Recipe readRecipe(const std::string& path);
Score readScore(const std::string& path);

// Samples in -1..1 before loudness is set; variant counts from 1.
std::vector<double> renderRecipe(const Recipe& recipe, int variant);
// A score with an intro gives the intro (played once) and the loop;
// without, the intro is empty and the loop is the whole piece.
struct Music {
  std::vector<double> intro, loop;
};
Music renderScore(const Score& score);

}  // namespace synth
