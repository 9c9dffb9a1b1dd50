// Renders one bitmap font of the game's data set from its recipe:
//
//   fonttool [--faces <folder>] [--pictures <folder>] [--verbose] <recipe> <table.fmc> <sheet.png>
//
// --verbose prints the font's layout (cells, pen inset, spacing, pairs).
// The recipe's face is a file below the faces folder (by default Debian's
// /usr/share/fonts/truetype), its pictures are files in the pictures folder (by
// default the recipe's own folder). The same recipe, face and FreeType give the
// same bytes in both outputs. Each output is written beside its name first
// and renamed, so an interrupted run leaves no half file behind.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/fonttool/FontBuilder.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  fs::rename(temporary, path);
}

void describe(const std::string& recipe, const fonttool::BuiltFont& font) {
  const fonttool::FmcTable& t = font.table;
  int glyphs = 0;
  for (uint8_t w : t.widths) glyphs += w != 0;
  int rows = (glyphs + t.columns - 1) / t.columns;
  printf("%s: U+%04X..U+%04zX, %d glyphs in %d x %d cells of %d x %d, ascent %d, space %d, spacing %d, "
         "pen inset %d, %zu kerning pairs\n",
         recipe.c_str(), t.firstCode, t.firstCode + t.widths.size() - 1, glyphs, int(t.columns), rows,
         font.sheet.width / t.columns, font.sheet.height / rows, int(t.ascent), int(t.spaceWidth), int(t.spacing),
         font.penInset, t.kerning.size());
}

int usage() {
  fprintf(stderr, "usage: fonttool [--faces <folder>] [--pictures <folder>] [--verbose] <recipe> <table.fmc> <sheet.png>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string faces = "/usr/share/fonts/truetype", pictures;
  while (args.size() >= 2 && (args[0] == "--faces" || args[0] == "--pictures")) {
    (args[0] == "--faces" ? faces : pictures) = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  bool verbose = !args.empty() && args[0] == "--verbose";
  if (verbose) args.erase(args.begin());
  if (args.size() != 3) return usage();
  try {
    fonttool::Recipe recipe = fonttool::readRecipe(args[0]);
    fs::path picturesFolder = pictures.empty() ? fs::path(args[0]).parent_path() : fs::path(pictures);
    if (picturesFolder.empty()) picturesFolder = fs::path(".");
    fonttool::BuiltFont font =
        fonttool::buildFont(recipe, (fs::path(faces) / recipe.face).string(), picturesFolder.string());
    if (font.clippedGlyphs > 0)
      fprintf(stderr, "fonttool: %s: the line cuts the ink of %d glyphs\n", args[0].c_str(), font.clippedGlyphs);
    if (verbose) describe(args[0], font);
    writeFile(args[1], fonttool::encodeFmc(font.table));
    writeFile(args[2], fonttool::encodePng(font.sheet));
  } catch (const std::exception& e) {
    fprintf(stderr, "fonttool: %s\n", e.what());
    return 1;
  }
  return 0;
}
