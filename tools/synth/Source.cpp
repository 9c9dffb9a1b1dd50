#include "tools/synth/Source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace synth {

namespace {

// ---- reading lines ---------------------------------------------------------

struct Line {
  std::vector<std::string> words;
  int number = 0;
};

// A comment starts with a '#' that begins a word, so that sharps (F#4) stay.
std::string withoutComment(const std::string& text) {
  for (size_t i = 0; i < text.size(); i++)
    if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) return text.substr(0, i);
  return text;
}

std::vector<Line> readLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot read");
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); number++) {
    text = withoutComment(text);
    std::istringstream words(text);
    Line line{{}, number};
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(line);
  }
  return lines;
}

// Reads one line's numbers, failing with the file and line.
struct Reader {
  const std::string& path;
  const Line& line;

  [[noreturn]] void fail(const std::string& message) const {
    throw SourceError(path + ":" + std::to_string(line.number) + ": " + message);
  }
  size_t count() const { return line.words.size() - 1; }
  void expect(size_t least, size_t most) const {
    if (count() < least || count() > most) fail(line.words[0] + ": wrong number of values");
  }
  double number(size_t i) const {
    if (i > count()) fail(line.words[0] + ": a value is missing");
    const std::string& w = line.words[i];
    char* end = nullptr;
    double value = std::strtod(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0' || !std::isfinite(value)) fail("not a number: " + w);
    return value;
  }
  double positive(size_t i) const {
    double value = number(i);
    if (value <= 0.0) fail(line.words[0] + ": must be above 0");
    return value;
  }
  double atLeastZero(size_t i) const {
    double value = number(i);
    if (value < 0.0) fail(line.words[0] + ": must not be negative");
    return value;
  }
  double optional(size_t i, double fallback) const { return i <= count() ? number(i) : fallback; }
  int integer(size_t i, int least) const {
    double value = number(i);
    if (value != std::floor(value) || value < least || value > 1e6) fail(line.words[0] + ": not a whole number in range");
    return int(value);
  }
};

Wave waveNamed(const Reader& r, const std::string& name) {
  static const std::map<std::string, Wave> waves = {{"sine", Wave::sine},   {"triangle", Wave::triangle},
                                                    {"saw", Wave::saw},     {"square", Wave::square},
                                                    {"noise", Wave::noise}, {"crackle", Wave::crackle}};
  auto found = waves.find(name);
  if (found == waves.end()) r.fail("unknown wave: " + name);
  return found->second;
}

FilterMode filterNamed(const Reader& r, const std::string& name) {
  static const std::map<std::string, FilterMode> modes = {
      {"lowpass", FilterMode::lowpass}, {"highpass", FilterMode::highpass}, {"bandpass", FilterMode::bandpass}};
  auto found = modes.find(name);
  if (found == modes.end()) r.fail("unknown filter: " + name);
  return found->second;
}

// Answers false when the keyword is not one of a layer's.
bool readLayerKey(const Reader& r, Layer& layer) {
  const std::string& key = r.line.words[0];
  if (key == "wave") {
    r.expect(1, 2);
    layer.wave = waveNamed(r, r.line.words[1]);
    if (r.count() == 2) layer.width = r.number(2);
    if (layer.width <= 0.0 || layer.width >= 1.0) r.fail("wave: the width lies between 0 and 1");
  } else if (key == "pitch") {
    r.expect(1, 2);
    layer.pitchFrom = r.positive(1);
    layer.pitchTo = r.count() == 2 ? r.positive(2) : 0.0;
  } else if (key == "glide") {
    r.expect(1, 1);
    layer.glide = r.positive(1);
  } else if (key == "ratio") {
    r.expect(1, 1);
    layer.ratio = r.positive(1);
  } else if (key == "drop") {
    r.expect(2, 2);
    layer.drop = r.positive(1);
    layer.dropTime = r.positive(2);
  } else if (key == "vibrato") {
    r.expect(2, 2);
    layer.vibratoRate = r.atLeastZero(1);
    layer.vibratoDepth = r.number(2);
  } else if (key == "detune") {
    r.expect(1, 1);
    layer.detune = r.number(1);
  } else if (key == "filter") {
    r.expect(2, 4);
    layer.filter = filterNamed(r, r.line.words[1]);
    layer.cutoffFrom = r.positive(2);
    layer.cutoffTo = r.count() >= 3 ? r.positive(3) : 0.0;
    layer.resonance = r.count() == 4 ? r.positive(4) : 0.7;
  } else if (key == "density") {
    r.expect(1, 1);
    layer.density = r.positive(1);
  } else if (key == "attack") {
    r.expect(1, 1);
    layer.envelope.attack = std::max(r.atLeastZero(1), 1.0 / sampleRate);
  } else if (key == "decay") {
    r.expect(1, 2);
    layer.envelope.decay = r.atLeastZero(1);
    layer.envelope.sustain = r.optional(2, 0.0);
  } else if (key == "release") {
    r.expect(1, 1);
    layer.envelope.release = r.atLeastZero(1);
  } else if (key == "gain") {
    r.expect(1, 1);
    layer.gain = r.number(1);
  } else if (key == "at") {
    r.expect(1, 1);
    layer.at = r.atLeastZero(1);
  } else if (key == "hold") {
    r.expect(1, 1);
    layer.hold = r.atLeastZero(1);
  } else {
    return false;
  }
  return true;
}

// Answers false when the keyword is not one every source knows.
bool readOutputKey(const Reader& r, Output& output) {
  const std::string& key = r.line.words[0];
  if (key == "loudness") {
    r.expect(1, 1);
    output.loudness = r.number(1);
  } else if (key == "peak") {
    r.expect(1, 1);
    output.peak = std::min(r.number(1), -0.1);
  } else if (key == "loop") {
    r.expect(0, 1);
    output.loop = true;
    output.crossfade = r.count() == 1 ? r.positive(1) : 0.0;
  } else if (key == "seed") {
    r.expect(1, 1);
    output.seed = uint32_t(r.integer(1, 1));
  } else if (key == "echo") {
    r.expect(3, 3);
    output.echoTime = r.positive(1);
    output.echoFeedback = r.atLeastZero(2);
    output.echoLevel = r.atLeastZero(3);
    if (output.echoFeedback >= 0.95) r.fail("echo: a feedback of 0.95 or more never dies away");
  } else {
    return false;
  }
  return true;
}

// ---- notes -----------------------------------------------------------------

// "C4", "F#3", "Bb2": equal temperament on A4 = 440 Hz.
bool noteFrequency(const std::string& name, double& frequency) {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
  int pitch = semitones[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') pitch++, i++;
  else if (i < name.size() && name[i] == 'b') pitch--, i++;
  if (i >= name.size() || name[i] < '0' || name[i] > '8' || i + 1 != name.size()) return false;
  int midi = 12 * (name[i] - '0' + 1) + pitch;
  frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// One step of a pattern: '.' rest, '-' holds the note before, 'x' the
// instrument's own pitch, else notes joined by '+'; a trailing "!" accents,
// a trailing '\'' plays softly.
void readStep(const Reader& r, const std::string& token, const Instrument& instrument, Pattern& pattern) {
  int step = pattern.steps++;
  if (token == ".") return;
  if (token == "-") {
    if (!pattern.notes.empty() && pattern.notes.back().step + pattern.notes.back().steps == step)
      pattern.notes.back().steps++;
    return;
  }
  Note note;
  note.step = step;
  std::string body = token;
  if (body.back() == '!') note.velocity = 1.0, body.pop_back();
  else if (body.back() == '\'') note.velocity = 0.45, body.pop_back();
  std::stringstream parts(body);
  for (std::string part; std::getline(parts, part, '+');) {
    double f = 0.0;
    if (part == "x") f = instrument.layers.front().pitchFrom;
    else if (!noteFrequency(part, f)) r.fail("not a note: " + token);
    note.frequencies.push_back(f);
  }
  if (note.frequencies.empty()) r.fail("not a note: " + token);
  pattern.notes.push_back(note);
}

const std::set<std::string> scoreKeywords = {"tempo",  "beats",   "steps",   "bars", "loopstart", "instrument",
                                             "layer",  "legato",  "pattern", "section", "song"};

// ---- rendering -------------------------------------------------------------

uint32_t mixSeed(uint32_t seed, uint32_t a, uint32_t b) {
  uint32_t h = seed * 0x9E3779B1u ^ (a + 0x7F4A7C15u) * 0x85EBCA77u ^ (b + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h == 0 ? 1 : h;
}

void addEcho(const Output& o, std::vector<double>& signal) {
  if (o.echoLevel <= 0.0) return;
  size_t delay = size_t(std::lround(o.echoTime * sampleRate));
  // Repeats until the echo is 60 dB down.
  int repeats = o.echoFeedback > 0.0 ? int(std::ceil(std::log(0.001) / std::log(o.echoFeedback))) : 1;
  size_t dry = signal.size();
  signal.resize(dry + delay * size_t(repeats), 0.0);
  std::vector<double> wet(signal.size(), 0.0);
  for (size_t i = delay; i < signal.size(); i++) wet[i] = signal[i - delay] + o.echoFeedback * wet[i - delay];
  for (size_t i = 0; i < signal.size(); i++) signal[i] += o.echoLevel * wet[i];
}

// What sounds past the end of a loop belongs to its start on the next round.
void foldTail(std::vector<double>& signal, size_t length) {
  for (size_t i = length; i < signal.size(); i++) signal[i % length] += signal[i];
  signal.resize(length, 0.0);
}

// A cut end or a filter still ringing would click; the last 3 ms fade out.
void fadeEnd(std::vector<double>& signal) {
  size_t fade = std::min<size_t>(signal.size(), sampleRate * 3 / 1000);
  for (size_t i = 0; i < fade; i++) signal[signal.size() - 1 - i] *= double(i) / double(fade);
}

// A held sound has no events to fold: it is rendered past the loop's end,
// and that continuation fades out over the start while the start itself
// fades in, with equal power as the two are not in phase. Sample 0 is then
// the continuation of the last sample.
void crossfadeTail(std::vector<double>& signal, size_t length, size_t fade) {
  const double quarter = 1.5707963267948966;
  signal.resize(std::max(signal.size(), length + fade), 0.0);
  for (size_t i = 0; i < fade; i++) {
    double x = double(i) / double(fade);
    signal[i] = signal[i] * std::sin(quarter * x) + signal[length + i] * std::cos(quarter * x);
  }
  signal.resize(length);
}

void finish(const Output& output, std::vector<double>& signal, size_t length) {
  addEcho(output, signal);
  size_t fade = size_t(std::lround(output.crossfade * sampleRate));
  if (output.loop && fade > 0) {
    if (fade > length) throw SourceError("the crossfade is longer than the loop");
    crossfadeTail(signal, length, fade);
  } else if (output.loop) {
    foldTail(signal, length);
  } else {
    if (length > 0) signal.resize(length, 0.0);
    fadeEnd(signal);
  }
}

// Notes that start before the loop point sound in the intro, the others in
// the loop, counted from its start.
struct Target {
  std::vector<double> intro, loop;
  int loopStep = 0;
};

void renderNote(const Score& score, const Instrument& instrument, const Note& note, int atStep, uint32_t id,
                Target& target) {
  bool inIntro = atStep < target.loopStep;
  std::vector<double>& out = inIntro ? target.intro : target.loop;
  int step = inIntro ? atStep : atStep - target.loopStep;
  size_t start = size_t(std::lround(step * score.stepSeconds() * sampleRate));
  double gate = note.steps * score.stepSeconds() * instrument.legato;
  for (size_t l = 0; l < instrument.layers.size(); l++)
    for (size_t f = 0; f < note.frequencies.size(); f++)
      renderLayer(instrument.layers[l], note.frequencies[f], gate, note.velocity,
                  mixSeed(score.output.seed, id, uint32_t(l * 16 + f)), out, start);
}

// Each track repeats its patterns until the longest track of the section ends.
int renderSection(const Score& score, const std::vector<std::vector<std::string>>& tracks, int atStep,
                  uint32_t& noteId, Target& target) {
  int length = 0;
  for (const auto& track : tracks) {
    int steps = 0;
    for (const auto& name : track) steps += score.patterns.at(name).steps;
    length = std::max(length, steps);
  }
  for (const auto& track : tracks) {
    for (int step = 0, i = 0; step < length; i = (i + 1) % int(track.size())) {
      const Pattern& pattern = score.patterns.at(track[size_t(i)]);
      const Instrument& instrument = score.instruments.at(pattern.instrument);
      for (const Note& note : pattern.notes)
        if (step + note.step < length)
          renderNote(score, instrument, note, atStep + step + note.step, noteId++, target);
      step += pattern.steps;
    }
  }
  return length;
}

// The intro hands over to the loop as the loop hands over to itself: its
// last 30 ms crossfade into the loop's last 30 ms, which run on into the
// loop's first sample. What the intro's last notes would still sound after
// that is cut; the loop's own tail sounds in their place.
void joinIntro(std::vector<double>& intro, size_t length, const std::vector<double>& loop) {
  const double quarter = 1.5707963267948966;
  size_t fade = std::min({size_t(sampleRate * 3 / 100), length, loop.size()});
  intro.resize(std::max(intro.size(), length), 0.0);
  intro.resize(length);
  for (size_t i = 0; i < fade; i++) {
    double x = double(i + 1) / double(fade);
    size_t at = length - fade + i;
    intro[at] = intro[at] * std::cos(quarter * x) + loop[loop.size() - fade + i] * std::sin(quarter * x);
  }
}

}  // namespace

// ---- recipes ---------------------------------------------------------------

Recipe readRecipe(const std::string& path) {
  Recipe recipe;
  Layer* layer = nullptr;
  for (const Line& line : readLines(path)) {
    Reader r{path, line};
    const std::string& key = line.words[0];
    if (readOutputKey(r, recipe.output)) continue;
    if (key == "length") {
      r.expect(1, 1);
      recipe.length = r.positive(1);
    } else if (key == "variants") {
      r.expect(1, 1);
      recipe.variants = r.integer(1, 1);
    } else if (key == "vary") {
      r.expect(1, 1);
      recipe.vary = r.number(1);
    } else if (key == "layer") {
      r.expect(0, 0);
      recipe.layers.emplace_back();
      layer = &recipe.layers.back();
    } else if (layer == nullptr) {
      r.fail("not a key of the whole sound (a layer's keys follow \"layer\"): " + key);
    } else if (!readLayerKey(r, *layer)) {
      r.fail("unknown key: " + key);
    }
  }
  if (recipe.layers.empty()) throw SourceError(path + ": no layer");
  if (recipe.output.loop && recipe.length <= 0.0) throw SourceError(path + ": a loop needs a length");
  return recipe;
}

std::vector<double> renderRecipe(const Recipe& recipe, int variant) {
  double centre = (recipe.variants - 1) / 2.0;
  double shift = std::pow(2.0, recipe.vary * (variant - 1 - centre) / 1200.0);
  std::vector<double> out;
  for (size_t i = 0; i < recipe.layers.size(); i++) {
    Layer layer = recipe.layers[i];
    layer.pitchFrom *= shift;
    if (layer.pitchTo > 0.0) layer.pitchTo *= shift;
    renderLayer(layer, 0.0, layer.hold, 1.0, mixSeed(recipe.output.seed, uint32_t(variant), uint32_t(i)), out,
                size_t(std::lround(layer.at * sampleRate)));
  }
  finish(recipe.output, out, size_t(std::lround(recipe.length * sampleRate)));
  return out;
}

// ---- scores ----------------------------------------------------------------

Score readScore(const std::string& path) {
  Score score;
  Instrument* instrument = nullptr;
  Layer* layer = nullptr;
  Pattern* pattern = nullptr;
  std::vector<std::vector<std::string>>* section = nullptr;
  for (const Line& line : readLines(path)) {
    Reader r{path, line};
    const std::string& key = line.words[0];
    bool keyword = scoreKeywords.count(key) > 0;
    if (!keyword && pattern != nullptr) {
      for (const std::string& token : line.words)
        if (token != "|") readStep(r, token, score.instruments.at(pattern->instrument), *pattern);
      continue;
    }
    if (!keyword && section != nullptr) {
      for (const std::string& name : line.words)
        if (score.patterns.count(name) == 0) r.fail("no such pattern: " + name);
      section->push_back(line.words);
      continue;
    }
    if (keyword) pattern = nullptr, section = nullptr;
    if (key == "tempo") {
      r.expect(1, 1);
      score.tempo = r.positive(1);
    } else if (key == "beats") {
      r.expect(1, 1);
      score.beatsPerBar = r.integer(1, 1);
    } else if (key == "steps") {
      r.expect(1, 1);
      score.stepsPerBeat = r.integer(1, 1);
    } else if (key == "bars") {
      r.expect(1, 1);
      score.bars = r.integer(1, 1);
    } else if (key == "loopstart") {
      r.expect(1, 1);
      score.loopStart = r.integer(1, 1);
    } else if (key == "instrument") {
      r.expect(1, 1);
      instrument = &score.instruments[line.words[1]];
      instrument->layers.emplace_back();
      layer = &instrument->layers.back();
    } else if (key == "layer") {
      r.expect(0, 0);
      if (instrument == nullptr) r.fail("layer outside an instrument");
      instrument->layers.emplace_back();
      layer = &instrument->layers.back();
    } else if (key == "legato") {
      r.expect(1, 1);
      if (instrument == nullptr) r.fail("legato outside an instrument");
      instrument->legato = r.positive(1);
    } else if (key == "pattern") {
      r.expect(2, 2);
      if (score.instruments.count(line.words[2]) == 0) r.fail("no such instrument: " + line.words[2]);
      if (score.patterns.count(line.words[1]) != 0) r.fail("pattern named twice: " + line.words[1]);
      pattern = &score.patterns[line.words[1]];
      pattern->instrument = line.words[2];
      instrument = nullptr, layer = nullptr;
    } else if (key == "section") {
      r.expect(1, 1);
      section = &score.sections[line.words[1]];
      instrument = nullptr, layer = nullptr;
    } else if (key == "song") {
      for (size_t i = 1; i < line.words.size(); i++) {
        if (score.sections.count(line.words[i]) == 0) r.fail("no such section: " + line.words[i]);
        score.song.push_back(line.words[i]);
      }
    } else if (readOutputKey(r, score.output)) {
    } else if (layer == nullptr || !readLayerKey(r, *layer)) {
      r.fail("unknown key: " + key);
    }
  }
  if (score.song.empty()) throw SourceError(path + ": no song");
  if (score.loopStart > score.bars) throw SourceError(path + ": the loop starts after the last bar");
  score.output.loop = true;
  for (const auto& [name, p] : score.patterns)
    if (p.steps == 0) throw SourceError(path + ": pattern " + name + " has no steps");
  return score;
}

Music renderScore(const Score& score) {
  Target target;
  target.loopStep = score.introSteps();
  int step = 0;
  uint32_t noteId = 0;
  for (const std::string& name : score.song) step += renderSection(score, score.sections.at(name), step, noteId, target);
  if (step != score.totalSteps())
    throw SourceError("the song lasts " + std::to_string(step) + " steps, the score's bars make " +
                      std::to_string(score.totalSteps()));
  size_t introLength = size_t(std::lround(target.loopStep * score.stepSeconds() * sampleRate));
  size_t length = size_t(std::lround(step * score.stepSeconds() * sampleRate));
  finish(score.output, target.loop, length - introLength);
  if (introLength > 0) {
    addEcho(score.output, target.intro);
    joinIntro(target.intro, introLength, target.loop);
  }
  return Music{target.intro, target.loop};
}

}  // namespace synth
