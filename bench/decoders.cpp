// Decoding speed of our JPEG, PNG and GIF decoders against libjpeg-turbo and
// libpng on the same files: 800 x 600 photos and sprite sheets, made by
// cjpeg and ImageMagick into a temporary folder when the benchmark starts.
// An argument limits the run to the pictures whose names contain it
// ("JPEG", "PNG", "4:2:0", ...). Prints milliseconds per decode and the ratio ours / reference (GIF has no
// reference library here and prints our time only).
//
// The references decode into 32-bit pixels as ours do: libjpeg-turbo to
// BGRA with its default (accurate integer) transform, once with its default
// smooth chroma upsampling and once with plain repetition as ours; libpng
// with palette and grey expansion and a filler byte.
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageDecoder.h"
#include "runtime/J.h"

namespace {

std::string folder;
// Only pictures whose name contains this text are timed (argv[1]).
std::string only;

bool selected(const char* name) { return only.empty() || std::string(name).find(only) != std::string::npos; }

std::string magick() { return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert"; }

bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Milliseconds per call: the median of calls repeated for at least 0.4 s
// (and 9 calls), which other work on the machine disturbs least.
double timePerCall(const std::function<void()>& decode) {
  using clock = std::chrono::steady_clock;
  decode();  // warm up
  std::vector<double> times;
  auto start = clock::now();
  do {
    auto before = clock::now();
    decode();
    times.push_back(std::chrono::duration<double, std::milli>(clock::now() - before).count());
  } while (std::chrono::duration<double, std::milli>(clock::now() - start).count() < 400 || times.size() < 9);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// ---- references -------------------------------------------------------------

volatile uint32_t sink;

void libjpegDecode(const std::vector<uint8_t>& file, bool smooth) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRA;
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.do_fancy_upsampling = smooth ? TRUE : FALSE;
  jpeg_start_decompress(&cinfo);
  std::vector<uint32_t> pixels(size_t(cinfo.output_width) * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(cinfo.output_scanline) * cinfo.output_width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  sink = pixels[pixels.size() / 2];
}

struct PngSource {
  const std::vector<uint8_t>* file;
  size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  std::memcpy(out, src->file->data() + src->pos, n);
  src->pos += n;
}

void libpngDecode(const std::vector<uint8_t>& file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource source{&file, 0};
  png_set_read_fn(png, &source, readFromMemory);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  std::vector<uint32_t> pixels(size_t(width) * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; y++) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  sink = pixels[pixels.size() / 2];
}

// ---- pictures -----------------------------------------------------------------

const char* photoSource = "-seed 11 -size 800x600 plasma:fractal -blur 0x1 -swirl 60";
const char* sheetSource =
    "-size 800x600 pattern:checkerboard -fill '#208040' -draw 'circle 200,150 260,220' "
    "-fill '#c03030' -draw 'rectangle 420,80 700,400' -fill '#3040d0' -draw 'circle 560,460 620,560'";

jbyteArray* toArray(const std::vector<uint8_t>& bytes) {
  jbyteArray* a = jNewArray<jbyte>(jint(bytes.size()));
  std::memcpy(a->data, bytes.data(), bytes.size());
  return a;
}

void report(const char* name, double ours, double reference, const char* referenceName) {
  if (reference > 0)
    std::printf("%-34s ours %7.2f ms   %-22s %7.2f ms   ratio %.2f\n", name, ours, referenceName, reference,
                ours / reference);
  else
    std::printf("%-34s ours %7.2f ms\n", name, ours);
}

void benchJpeg(const char* name, const std::string& options) {
  if (!selected(name)) return;
  std::string ppm = folder + "/photo.ppm", jpg = folder + "/photo.jpg";
  if (!run("cjpeg " + options + " -outfile " + jpg + " " + ppm)) {
    std::printf("%-34s (cjpeg failed)\n", name);
    return;
  }
  std::vector<uint8_t> file = readBytes(jpg);
  jbyteArray* bytes = toArray(file);
  double ours = timePerCall([&] { rt_image_ImageDecoder::decodeJPEG(bytes, 0, bytes->length); });
  double smooth = timePerCall([&] { libjpegDecode(file, true); });
  double plain = timePerCall([&] { libjpegDecode(file, false); });
  report(name, ours, smooth, "libjpeg-turbo (smooth)");
  report("", ours, plain, "libjpeg-turbo (plain)");
}

void benchPng(const char* name, const std::string& source, const std::string& options) {
  if (!selected(name)) return;
  std::string png = folder + "/picture.png";
  if (!run(magick() + " " + source + " -depth 8 " + options + " " + png)) {
    std::printf("%-34s (ImageMagick failed)\n", name);
    return;
  }
  std::vector<uint8_t> file = readBytes(png);
  jbyteArray* bytes = toArray(file);
  double ours = timePerCall([&] { rt_image_ImageDecoder::decodePNG(bytes, 0, true, nullptr, 0); });
  double reference = timePerCall([&] { libpngDecode(file); });
  report(name, ours, reference, "libpng");
}

void benchGif(const char* name, const std::string& args) {
  if (!selected(name)) return;
  std::string gif = folder + "/sheet.gif";
  if (!run(magick() + " " + args + " " + gif)) {
    std::printf("%-34s (ImageMagick failed)\n", name);
    return;
  }
  jbyteArray* bytes = toArray(readBytes(gif));
  report(name, timePerCall([&] { rt_image_ImageDecoder::decodeGIF(bytes, 0, bytes->length); }), 0, "");
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  if (argc > 1) only = argv[1];
  rt_image_Image::forceDisplayDepth(32);
  char pattern[] = "/tmp/bench-decoders-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  folder = pattern;
  if (!run(magick() + " " + photoSource + " -depth 8 " + folder + "/photo.ppm")) {
    std::printf("ImageMagick could not make the pictures\n");
    return 1;
  }
  std::printf("800 x 600 pictures, milliseconds per decode into 32-bit pixels\n");
  benchJpeg("JPEG photo 4:2:0 q85", "-quality 85 -sample 2x2");
  benchJpeg("JPEG photo 4:4:4 q95", "-quality 95 -sample 1x1");
  benchJpeg("JPEG photo progressive 4:2:0", "-quality 85 -sample 2x2 -progressive");
  benchJpeg("JPEG photo grey", "-quality 85 -grayscale");
  benchPng("PNG photo RGB", photoSource, "-define png:color-type=2");
  benchPng("PNG sheet RGBA", std::string(sheetSource) + " -transparent '#c03030'", "-define png:color-type=6");
  benchPng("PNG sheet palette 8-bit", sheetSource,
           "-colors 64 -type Palette -define png:exclude-chunks=bKGD -define png:bit-depth=8");
  benchPng("PNG photo grey", photoSource, "-colorspace Gray -define png:color-type=0");
  benchGif("GIF sheet 8 frames 200x150", "-size 200x150 xc:red pattern:checkerboard plasma:fractal "
           "xc:blue gradient:red-blue pattern:bricks plasma:fractal xc:green -loop 0");
  run("rm -rf " + folder);
  return 0;
}
