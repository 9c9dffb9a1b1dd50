// Comma lists of layout values. An element "~key" stands for the elements of
// the list stored under that key; "#" in a macro's arguments stands for the
// caller's next argument.
#pragma once
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"

class gui_InitStringList : public java_lang_Object {
  J_CLASS(gui_InitStringList)

public:
  gui_InitStringList(rt_Parameters* params, java_lang_String* text);

  jboolean hasMore();
  // The next element without one pair of quotes; null for an empty element
  // or at the end.
  virtual java_lang_String* next();

  rt_Parameters* params;
  gui_InitStringList* nested;
  gui_InitStringTokenizer* tokenizer;
  jboolean prepared;  // the next element is known to exist
  jint depth;         // references followed to reach this list

private:
  // Replaces leading references by their lists until an element is at hand.
  jboolean prepare();
  void openNested(java_lang_String* list);
  static constexpr jint maxReferenceDepth = 32;
};

class gui_InitStringArgs : public gui_InitStringList {
  J_CLASS(gui_InitStringArgs)

public:
  gui_InitStringArgs(rt_Parameters* params, java_lang_String* text, gui_InitStringArgs* outer)
      : gui_InitStringList(params, text), outer(outer) {}

  java_lang_String* next() override;

  gui_InitStringArgs* outer;
};
