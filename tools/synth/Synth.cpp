// Renders an effect recipe (".sfx") or a score (".score") into a WAV file
// of 16-bit mono samples at 22050 Hz, the form the game plays. The output
// depends only on the source: there is no clock, no system random source
// and no dither, so the same source gives the same bytes.
//
//   synth [--variant n] [--intro <intro.wav>] [--verbose] <source> <output.wav>
//
// A score with an intro (its loop starts after bar 1) writes the intro to
// the file --intro names and the loop to the output; the two share one
// level, so the intro runs on into the loop.
//
// The level is set last: the whole sound is scaled so that its loudest
// 100 ms window has the source's RMS loudness, unless that would put a
// sample above the source's peak, in which case the peak decides (and
// --verbose says so).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/synth/Source.h"

namespace {

using synth::sampleRate;

double toDb(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// RMS of the loudest 100 ms window; a loop's windows run on over its end.
double loudestWindow(const std::vector<double>& s, bool loop) {
  size_t window = std::min<size_t>(s.size(), sampleRate / 10);
  if (window == 0) return 0.0;
  size_t last = loop ? s.size() : s.size() - window + 1;
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < window; i++) sum += s[i] * s[i];
  for (size_t i = 0; i < last; i++) {
    best = std::max(best, sum);
    double leaving = s[i], entering = s[(i + window) % s.size()];
    sum += entering * entering - leaving * leaving;
  }
  return std::sqrt(std::max(best, 0.0) / double(window));
}

double peakOf(const std::vector<double>& s) {
  double peak = 0.0;
  for (double x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

// The gain that gives the source's loudness, or its peak when that is lower.
double gainFor(const std::vector<double>& s, const synth::Output& o, bool verbose) {
  double rms = loudestWindow(s, o.loop), peak = peakOf(s);
  double gain = rms > 0.0 ? std::pow(10.0, o.loudness / 20.0) / rms : 0.0;
  double ceiling = std::pow(10.0, o.peak / 20.0);
  if (peak * gain > ceiling) {
    if (verbose) fprintf(stderr, "synth: the peak sets the level, %.1f dB below the loudness asked\n",
                         toDb(peak * gain / ceiling));
    gain = ceiling / peak;
  }
  return gain;
}

std::vector<int16_t> quantise(const std::vector<double>& s, double gain) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); i++) out[i] = int16_t(std::lround(std::clamp(s[i] * gain, -1.0, 1.0) * 32767.0));
  return out;
}

void put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}

// The plain 44-byte layout: fmt of 16 bytes, then data, nothing else.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::string b = "RIFF";
  uint32_t data = uint32_t(samples.size() * 2);
  put32(b, 36 + data);
  b += "WAVEfmt ";
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, sampleRate);
  put32(b, sampleRate * 2);
  put16(b, 2);
  put16(b, 16);
  b += "data";
  put32(b, data);
  for (int16_t s : samples) put16(b, uint16_t(s));
  std::ofstream out(path, std::ios::binary);
  out.write(b.data(), std::streamsize(b.size()));
  return bool(out);
}

bool endsWith(const std::string& s, const char* suffix) {
  size_t n = strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

int usage() {
  fprintf(stderr, "usage: synth [--variant n] [--intro <intro.wav>] [--verbose] <recipe.sfx|score.score> <output.wav>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int variant = 1;
  bool verbose = false;
  std::string introFile;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    if (strcmp(argv[i], "--verbose") == 0) verbose = true;
    else if (strcmp(argv[i], "--variant") == 0 && i + 1 < argc) variant = atoi(argv[++i]);
    else if (strcmp(argv[i], "--intro") == 0 && i + 1 < argc) introFile = argv[++i];
    else return usage();
  }
  if (argc - i != 2) return usage();
  std::string source = argv[i], output = argv[i + 1];
  try {
    std::vector<double> signal, intro;
    synth::Output o;
    if (endsWith(source, ".score")) {
      synth::Score score = synth::readScore(source);
      synth::Music music = synth::renderScore(score);
      signal = std::move(music.loop);
      intro = std::move(music.intro);
      o = score.output;
    } else {
      synth::Recipe recipe = synth::readRecipe(source);
      if (variant < 1 || variant > recipe.variants) {
        fprintf(stderr, "synth: %s has no variant %d\n", source.c_str(), variant);
        return 1;
      }
      signal = synth::renderRecipe(recipe, variant);
      o = recipe.output;
    }
    if (intro.empty() != introFile.empty()) {
      fprintf(stderr, "synth: %s: %s\n", source.c_str(),
              intro.empty() ? "has no intro for --intro" : "has an intro: name its file with --intro");
      return 1;
    }
    if (signal.empty()) {
      fprintf(stderr, "synth: %s: the sound is empty\n", source.c_str());
      return 1;
    }
    std::vector<double> whole = intro;
    whole.insert(whole.end(), signal.begin(), signal.end());
    double gain = gainFor(whole, o, verbose);
    if (!introFile.empty() && !writeWav(introFile, quantise(intro, gain))) {
      fprintf(stderr, "synth: cannot write %s\n", introFile.c_str());
      return 1;
    }
    std::vector<int16_t> samples = quantise(signal, gain);
    if (!writeWav(output, samples)) {
      fprintf(stderr, "synth: cannot write %s\n", output.c_str());
      return 1;
    }
    if (verbose)
      fprintf(stderr, "synth: %s: %zu samples, %.3f s; intro %zu samples\n", output.c_str(), samples.size(),
              double(samples.size()) / sampleRate, intro.size());
  } catch (const synth::SourceError& e) {
    fprintf(stderr, "synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
