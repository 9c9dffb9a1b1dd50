// Decoding speed of the Ogg Vorbis decoder against libvorbisfile on the same
// files: mono 22050 Hz sine and noise, encoded by oggenc at several
// qualities (or the files named on the command line). Prints both times per
// file and their ratio (ours / libvorbis).
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sample/OGG.h"
#include "runtime/Startup.h"

namespace {

std::vector<char> readFile(const std::string& path) {
  std::vector<char> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

// libvorbisfile reading from memory.
struct MemoryFile {
  const std::vector<char>* bytes;
  size_t pos;
};

size_t memoryRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryFile*>(source);
  size_t wanted = size * count, left = m->bytes->size() - m->pos;
  size_t n = wanted < left ? wanted : left;
  std::memcpy(ptr, m->bytes->data() + m->pos, n);
  m->pos += n;
  return size == 0 ? 0 : n / size;
}

long decodeWithLibvorbis(const std::vector<char>& bytes) {
  MemoryFile source{&bytes, 0};
  ov_callbacks callbacks{memoryRead, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return -1;
  static char pcm[16384];
  long samples = 0, got;
  int section;
  while ((got = ov_read(&vf, pcm, sizeof pcm, 0, 2, 1, &section)) > 0) samples += got / 2;
  ov_clear(&vf);
  return samples;
}

long decodeWithOurs(audio_sample_OGG* decoder, jbyteArray* data) {
  return decoder->decodeSamples(data, 0, data->length)->length;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> makeFiles(const std::string& dir) {
  std::vector<std::string> files;
  std::string wav = dir + "/source.wav";
  std::string make = "sox -n -r 22050 -c 1 -b 16 " + dir + "/sine.wav synth 60 sine 440 vol 0.4 && "
                     "sox -n -r 22050 -c 1 -b 16 " + dir + "/noise.wav synth 60 pinknoise vol 0.1 && "
                     "sox -m " + dir + "/sine.wav " + dir + "/noise.wav " + wav;
  if (std::system(make.c_str()) != 0) return files;
  for (const char* quality : {"-1", "2", "6", "10"}) {
    std::string out = dir + "/q" + quality + ".ogg";
    std::string encode = std::string("oggenc -Q -q ") + quality + " " + wav + " -o " + out;
    if (std::system(encode.c_str()) == 0) files.push_back(out);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(1, argv);
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    char dir[] = "/tmp/bench_vorbis_XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;
    files = makeFiles(dir);
    if (files.empty()) {
      std::fprintf(stderr, "needs sox and oggenc, or Ogg Vorbis files as arguments\n");
      return 1;
    }
  }
  const int rounds = 10;
  auto* decoder = jnew<audio_sample_OGG>();
  std::printf("%-28s %10s %10s %10s %7s\n", "file", "samples", "ours ms", "libvorbis", "ratio");
  for (const std::string& path : files) {
    std::vector<char> bytes = readFile(path);
    jbyteArray* data = jNewArray<jbyte>(jint(bytes.size()));
    std::memcpy(data->data, bytes.data(), bytes.size());
    long ours = decodeWithOurs(decoder, data), theirs = decodeWithLibvorbis(bytes);
    double best[2] = {1e9, 1e9};
    for (int r = 0; r < rounds; r++) {
      auto start = std::chrono::steady_clock::now();
      decodeWithOurs(decoder, data);
      best[0] = std::min(best[0], secondsSince(start));
      start = std::chrono::steady_clock::now();
      decodeWithLibvorbis(bytes);
      best[1] = std::min(best[1], secondsSince(start));
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf("%-28s %10ld %10.2f %10.2f %7.2f%s\n", name.c_str(), ours, best[0] * 1e3, best[1] * 1e3,
                best[0] / best[1], ours == theirs ? "" : "  (sample counts differ)");
  }
  return 0;
}
