// libFuzzer target for the init-string tokenizer: the input's first line is
// a script of operations, the rest the text they read. Numbers may fail
// with NumberFormatException, a push past the separator stack with
// ArrayIndexOutOfBoundsException; the position must stay inside the text
// and an exhausted level must stay exhausted.
#include "lib/util/InitStringTokenizer.h"
#include "tests/support/FuzzSupport.h"

namespace {

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "tokenizer invariant broken: %s\n", what);
  std::abort();
}

// One operation; `argument` is the script's next byte where one is needed.
void run(gui_InitStringTokenizer* t, uint8_t op, uint8_t argument) {
  switch (op % 16) {
    case 0: t->pushSeparator(jchar(argument)); break;
    case 1: t->popSeparator(); break;
    case 2: t->nextToken(argument % 4); break;
    case 3: t->nextInt(-1, argument % 3); break;
    case 4: t->nextAnchor(); break;
    case 5: t->nextDirectionalAnchor(argument & 1); break;
    case 6: t->countTokens(); break;
    case 7: t->skipToken(); break;
    case 8: t->restOfElement(argument & 1); break;
    case 9: t->peekChar(); break;
    case 10: t->scanToSeparator(); break;
    case 11: t->reset(t->text, argument % 2 ? ';' : -1); break;
    case 12: gui_InitStringTokenizer::parseDirectionalAnchor(t->nextToken(), argument & 1); break;
    case 13: gui_InitStringTokenizer::parseAnchor(t->restOfElement(false)); break;
    case 14: {
      jint code = t->nextAnchor();
      gui_InitStringTokenizer::resolveAnchor(code, -argument, argument * 7);
      gui_InitStringTokenizer::alignInSpace(code, argument, 1000);
      gui_InitStringTokenizer::mirrorAnchor(code);
      break;
    }
    default: {
      // Every token left at this level, as countTokens promised.
      jint count = t->countTokens();
      jint read = 0;
      while (t->hasMoreTokens() && read <= count) {
        t->skipToken();
        read++;
      }
      check(read == count, "countTokens differs from the tokens read");
      check(!t->hasMoreTokens(), "tokens after the last");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t scriptLength = 0;
  while (scriptLength < size && data[scriptLength] != '\n') scriptLength++;
  size_t textStart = scriptLength < size ? scriptLength + 1 : size;
  java_lang_String* text = fuzzText(data + textStart, size - textStart);
  auto* t = jnew<gui_InitStringTokenizer>(text);
  for (size_t i = 0; i < scriptLength && i < 200; i += 2) {
    uint8_t argument = i + 1 < scriptLength ? data[i + 1] : 0;
    bool full = t->top + 1 >= gui_InitStringTokenizer::maxSeparators;
    try {
      run(t, data[i], argument);
    } catch (java_lang_Throwable* e) {
      if (full && e->getClass() == &java_lang_ArrayIndexOutOfBoundsException::classRecord) continue;
      expectOneOf(e, {&java_lang_NumberFormatException::classRecord});
    }
    check(t->position >= -1 && t->position <= t->end && t->end <= text->count, "position outside the text");
    check(t->top >= -1 && t->top < gui_InitStringTokenizer::maxSeparators, "separator stack out of range");
  }
  return 0;
}
