#include "os/EmbeddedResources.h"

#include <strings.h>

// Every OS_EMBEDDED_RESOURCE lands in this section; the linker provides its
// bounds. A program without embedded files has an empty section, declared
// weak so that it still links.
extern "C" const os::EmbeddedResource* const __start_jresources[] __attribute__((weak));
extern "C" const os::EmbeddedResource* const __stop_jresources[] __attribute__((weak));

namespace os {

const EmbeddedResource* findEmbeddedResource(const char* name) {
  if (__start_jresources == nullptr) return nullptr;
  for (const EmbeddedResource* const* r = __start_jresources; r < __stop_jresources; r++) {
    if (strcasecmp((*r)->name, name) == 0) return *r;
  }
  return nullptr;
}

}  // namespace os
