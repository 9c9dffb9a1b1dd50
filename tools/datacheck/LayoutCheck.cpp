#include "tools/datacheck/LayoutCheck.h"

#include <cstdio>

#include "game/kavrel/App.h"
#include "game/kavrel/GameLayout.h"
#include "platform/Parameters.h"

// An archive without layouts (the data check's own test archives) has no
// game to host.
bool checkGameLayout(rt_Resources* archive) {
  rt_FileParameters* layout;
  try {
    layout = rt_FileParameters::createWithIncludes(archive, "params"_j);
  } catch (java_lang_RuntimeException*) {
    return true;
  }
  if (!kavrel_GameLayout::hostsGame(layout->keys())) return true;
  auto* root = jnew<java_lang_StringBuffer>()->append(kavrel_App::classRecord.getName())->append("gui"_j);
  jStringArray* missing = kavrel_GameLayout::missingParts(layout, root->toString());
  for (jint i = 0; i < missing->length; i++)
    fprintf(stderr, "datacheck: the game's layout lacks %s\n", missing->data[i]->toAnsi());
  return missing->length == 0;
}
