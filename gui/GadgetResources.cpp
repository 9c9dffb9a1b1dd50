#include "gui/GadgetResources.h"

#include "gui/VariableParameters.h"
#include "platform/Resource.h"

J_DEFINE_CLASS(gui_GadgetResources, rt_Resources, nullptr)

rt_Resource* gui_GadgetResources::getResource(java_lang_String* name) {
  rt_Resource* entry = archive->getResource(variables->expand(name));
  if (entry != nullptr) entry->name = name;
  return entry;
}
