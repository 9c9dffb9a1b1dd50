/*
 * Loads an archive's hint concepts through the game's own configuration code, then walks the
 * comma-separated names again to test what was loaded at each position. A fault goes to standard
 * error and adds to the caller's counter, and the walk goes on with the next name. The returned
 * concepts are what triggerFaults later tests a level's trigger list against.
 */
#include "tools/datacheck/ConceptCheck.h"

#include <cstdio>

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Rnd.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"

namespace datacheck {

namespace {

// Null both when the archive has no "params" entry and when its include chain fails to load.
rt_Parameters* globalParameters(rt_Resources* archive) {
  if (archive->getResource("params"_j) == nullptr) return nullptr;
  try {
    return rt_FileParameters::createWithIncludes(archive, "params"_j);
  } catch (java_lang_RuntimeException*) {
    return nullptr;  // the layout check reports a broken include chain
  }
}

void report(int& faults, java_lang_String* name, const char* what, java_lang_String* detail) {
  fprintf(stderr, "datacheck: concept %s: %s%s%s\n", name->toAnsi(), what, detail == nullptr ? "" : ": ",
          detail == nullptr ? "" : detail->toAnsi());
  faults++;
}

}  // namespace

kavrel_Concepts* loadConcepts(rt_Resources* archive, int& faults) {
  rt_Parameters* all = kavrel_Concepts::withHintFile(globalParameters(archive), archive);
  auto* concepts = jnew<kavrel_Concepts>();
  // Without parameters or a name list, the concepts come back with no fault counted.
  if (all == nullptr) return concepts;
  auto* conceptView = jnew<rt_PrefixParameters>(all, "concept"_j, '.');
  concepts->configure(conceptView, jnew<rt_PrefixParameters>(all, "kavrel"_j, '.'), nullptr);
  java_lang_String* names = conceptView->get("names"_j);
  if (names == nullptr) return concepts;
  auto* level = jnew<kavrel_Level>(archive, nullptr);
  level->rnd = jnew<kavrel_Rnd>();
  jint n = 0;
  // n steps on for an empty name too, so it stays the index into texts and anims. "a,,b" gives
  // positions 0, 1 and 2, with a fault at 1; a trailing comma also yields an empty name, because
  // from may equal the count.
  for (jint from = 0; from <= names->count; n++) {
    jint end = names->indexOf(',', from);
    if (end < 0) end = names->count;
    java_lang_String* name = names->substring(from, end)->trim();
    from = end + 1;
    if (n >= kavrel_Concepts::maxConcepts) {
      report(faults, name, "more than 128 concepts", nullptr);
      continue;
    }
    if (name->count == 0) {
      report(faults, names, "an empty name in concept.names", nullptr);
      continue;
    }
    if (concepts->texts->data[n]->length == 0) report(faults, name, "has no text", nullptr);
    jcharArray* script = concepts->anims->data[n];
    java_lang_String* fault = script == nullptr ? nullptr : kavrel_BubbleAnim::checkScript(level, script);
    if (fault != nullptr) report(faults, name, "its animation does not read", fault);
  }
  return concepts;
}

java_lang_String* triggerFaults(kavrel_Concepts* concepts, java_lang_String* list) {
  return concepts->checkTriggers(list);
}

}  // namespace datacheck
