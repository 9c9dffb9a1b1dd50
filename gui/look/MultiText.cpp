/*
 * Keeps the whole text in the inherited buffer, starting at index 1, and shows one alternative by
 * moving offset and length over it. No characters are copied when the line changes.
 */
#include "gui/look/MultiText.h"

#include "lib/util/IntVector.h"

J_DEFINE_CLASS(gui_look_MultiText, gui_look_Text, nullptr)

gui_look_MultiText::gui_look_MultiText(jchar separator) : separator(separator) {
  buffer = jNewArray<jchar>(100);
  lineEnds = jnew<util_IntVector>(4, 0);
}

void gui_look_MultiText::setText(java_lang_String* text) {
  gui_look_Text::setText(text);
  lineEnds->elementCount = 0;
  for (jint i = 0; i < length; i++)
    if (buffer->data[1 + i] == separator) lineEnds->addElement(i);
  lineEnds->addElement(length);
  showLine(selectedLine);
}

void gui_look_MultiText::selectLine(jint index) {
  if (index == selectedLine) return;
  showLine(index);
}

void gui_look_MultiText::showLine(jint index) {
  selectedLine = index;
  jint lines = lineEnds->elementCount;
  if (index < 0 || index >= lines) {
    length = 0;
  } else {
    jint from = index == 0 ? 0 : lineEnds->elementData->data[index - 1] + 1;
    offset = 1 + from;
    length = lineEnds->elementData->data[index] - from;
  }
  clearCaches();
}
