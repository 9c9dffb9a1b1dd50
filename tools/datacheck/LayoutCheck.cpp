#include "tools/datacheck/LayoutCheck.h"

#include <cstdio>

#include "game/kavrel/App.h"
#include "game/kavrel/GameLayout.h"
#include "gui/VariableParameters.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"

// The layouts are read as the gadget environment reads them: "params" and
// every file of its include lists. An archive without "params" (the data
// check's own test archives) has no game to host; one whose layouts do not
// read fails.
bool checkGameLayout(rt_Resources* archive) {
  if (archive->getResource("params"_j) == nullptr) return true;
  auto* files = jnew<rt_FileParameters>();
  try {
    jnew<gui_VariableParameters>(files)->processIncludes(archive, files, "params"_j);
  } catch (java_lang_RuntimeException* error) {
    fprintf(stderr, "datacheck: the layouts do not read: %s\n", error->toString()->toAnsi());
    return false;
  }
  if (!kavrel_GameLayout::hostsGame(files->keys())) return true;
  auto* root = jnew<java_lang_StringBuffer>()->append(kavrel_App::classRecord.getName())->append("gui"_j);
  jStringArray* missing = kavrel_GameLayout::missingParts(files, root->toString());
  for (jint i = 0; i < missing->length; i++)
    fprintf(stderr, "datacheck: the game's layout lacks %s\n", missing->data[i]->toAnsi());
  return missing->length == 0;
}
