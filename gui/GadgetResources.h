// The archive seen through the layouts' '%' variables: a name such as
// "txt/%L/help.txt" finds the entry of the chosen language. Decoders and the
// cache are the archive's own, so both views share every decoded object.
#pragma once
#include "platform/Resources.h"

class gui_VariableParameters;

class gui_GadgetResources : public rt_Resources {
  J_CLASS(gui_GadgetResources)

public:
  gui_GadgetResources(rt_Resources* archive, gui_VariableParameters* variables)
      : rt_Resources(archive), archive(archive), variables(variables) {}

  // The entry for the expanded name, renamed to the name as asked so that
  // the cache and messages use it.
  rt_Resource* getResource(java_lang_String* name) override;

  rt_Resources* archive;
  gui_VariableParameters* variables;
};
