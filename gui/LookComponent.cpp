#include "gui/LookComponent.h"

#include <algorithm>

#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_LookComponent, util_Tools, nullptr)

jint gui_LookComponent::resolveAnchor(jint code, jint low, jint high) {
  return gui_InitStringTokenizer::resolveAnchor(code, low, high);
}

jint gui_LookComponent::alignInSpace(jint code, jint size, jint space) {
  return gui_InitStringTokenizer::alignInSpace(code, size, space);
}

jint gui_LookComponent::padForAnchor(jint code, jint size) {
  jint n = code >> 2;
  switch (code & 3) {
    case 0:
    case 1:
      return size + n;
    case 2:
      return size + 2 * (n < 0 ? -n : n);
    default:
      return n + std::min((size + 1) >> 1, n);
  }
}
