// The program's places: the executable and its directory, the per-user data
// directory, the preferences, and the resources built into the executable.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "lib/java/lang/System.h"
#include "os/DataDirectory.h"
#include "os/EmbeddedResources.h"
#include "platform/DataDir.h"
#include "platform/RegistryParameters.h"
#include "platform/loader/LoaderApp.h"

jbyteArray* rt_loader_LoaderApp::loadBinResource(java_lang_String* name) {
  const os::EmbeddedResource* resource = os::findEmbeddedResource(name->toAnsi());
  if (resource == nullptr) return nullptr;
  size_t size = resource->size();
  if (size > size_t(INT32_MAX)) return nullptr;
  jbyteArray* bytes = jNewArray<jbyte>(jint(size));
  if (size != 0) memcpy(bytes->data, resource->begin, size);
  return bytes;
}

java_lang_String* rt_loader_LoaderApp::getModuleFileName() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return nullptr;
  return jStringFromAnsi(path, jint(length));
}

java_lang_String* rt_loader_LoaderApp::getProgramDirectory() {
  java_lang_String* module = getModuleFileName();
  if (module == nullptr) return "."_j;
  jint slash = module->lastIndexOf('/');
  if (slash < 0) return module;
  if (slash == 0) return "/"_j;
  return module->substring(0, slash);
}

// A missing data folder falls back to the current directory.
void rt_loader_LoaderApp::openDataDirectory() {
  dataDirectory = rt_DataDir::choose(rt_DataDir::defaultDirectory(programName));
  dataDirectoryPath = dataDirectory->directory->path;
}

void rt_loader_LoaderApp::openPreferences() {
  rt_RegistryParameters* stored = rt_RegistryParameters::forProgram(programName);
  preferences = stored;
  if (stored->isSaved()) return;
  std::string folder = os::userConfigFolder(false);
  std::string where = folder.empty() ? "(no configuration folder is known)" : "under \"" + folder + "\"";
  std::fprintf(stderr, "%s: the preferences cannot be saved %s; changes last until the program ends\n",
               programName->toAnsi(), where.c_str());
}
