#include "tests/audio/AudioTestSupport.h"

#include <algorithm>
#include <cstring>

J_DEFINE_CLASS(test_NamedFiles, rt_Resources, nullptr)

rt_Resource* test_NamedFiles::getResource(java_lang_String* name) {
  for (jint i = 0; i < names->length; i++)
    if (names->data[i]->equals(name)) return jnew<rt_Resource>(name, files->data[i], 0, files->data[i]->length);
  return nullptr;
}

void test_NamedFiles::add(const char* name, const std::vector<unsigned char>& bytes) {
  jint n = names->length;
  jStringArray* moreNames = jNewArray<java_lang_String*>(n + 1);
  jArray<jbyteArray*>* moreFiles = jNewArray<jbyteArray*>(n + 1);
  std::copy(names->begin(), names->end(), moreNames->data);
  std::copy(files->begin(), files->end(), moreFiles->data);
  moreNames->data[n] = jStringFromAnsi(name, jint(strlen(name)));
  moreFiles->data[n] = audiotest::toByteArray(bytes);
  names = moreNames;
  files = moreFiles;
}
