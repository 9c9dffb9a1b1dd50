#include "runtime/Startup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "runtime/Collector.h"
#include "runtime/Fault.h"
#include "runtime/J.h"

// Every J_REGISTER_RECORD places a pointer in this section; the linker
// provides its bounds.
extern "C" java_lang_Class* const __start_jrecords[];
extern "C" java_lang_Class* const __stop_jrecords[];

java_lang_Class* jAllClasses;

namespace {

struct FixedCode {
  const char* fullName;
  const char* code;
};

// Records whose code is fixed rather than numbered.
constexpr FixedCode kFixedCodes[] = {
    {"java_lang_Object", "jlO"},    {"java_lang_Class", "jlC"}, {"java_lang_String", "jlS"},
    {"java_lang_Throwable", "jlT"}, {"java_lang_Character", "jlCh"}, {"kavrel_App", "dl"},
};

int arrayNumber(const java_lang_Class* rec) { return atoi(rec->fullName + 1); }

bool isArrayRecord(const java_lang_Class* rec) { return rec->isArray(); }

// Case-insensitive order of full names.
bool nameBefore(const java_lang_Class* a, const java_lang_Class* b) {
  for (const char *p = a->fullName, *q = b->fullName;; p++, q++) {
    int x = tolower(static_cast<unsigned char>(*p)), y = tolower(static_cast<unsigned char>(*q));
    if (x != y || x == 0) return x < y;
  }
}

// Registration order: the array records by number, then everything else by
// full name.
bool registeredBefore(const java_lang_Class* a, const java_lang_Class* b) {
  if (isArrayRecord(a) != isArrayRecord(b)) return isArrayRecord(a);
  if (isArrayRecord(a)) return arrayNumber(a) < arrayNumber(b);
  return nameBefore(a, b);
}

const char* fixedCodeOf(const java_lang_Class* rec) {
  for (const FixedCode& f : kFixedCodes) {
    if (strcmp(f.fullName, rec->fullName) == 0) return f.code;
  }
  return nullptr;
}

void nameRecords(java_lang_Class** records, size_t n) {
  int classNumber = 0, interfaceNumber = 0;
  for (size_t i = 0; i < n; i++) {
    java_lang_Class* rec = records[i];
    if (rec->hasFixedCode) continue;
    if (const char* fixed = fixedCodeOf(rec)) {
      snprintf(rec->generatedName, sizeof rec->generatedName, "%s", fixed);
    } else if (rec->isInterface) {
      snprintf(rec->generatedName, sizeof rec->generatedName, "I%d", ++interfaceNumber);
    } else {
      snprintf(rec->generatedName, sizeof rec->generatedName, "C%d", ++classNumber);
    }
  }
}

// Sorts, names and links the records; the list runs from the record
// registered last to the first.
void linkRecords() {
  size_t n = size_t(__stop_jrecords - __start_jrecords);
  auto** records = static_cast<java_lang_Class**>(GC_malloc_uncollectable(n * sizeof(java_lang_Class*)));
  std::copy(__start_jrecords, __stop_jrecords, records);
  std::sort(records, records + n, registeredBefore);
  nameRecords(records, n);
  for (size_t i = 0; i < n; i++) {
    records[i]->next = jAllClasses;
    jAllClasses = records[i];
  }
  GC_free(records);
}

// The folder of "gc.log", empty for the current directory.
char collectorLogFolder[PATH_MAX];

// The collector's warnings go to "gc.log", opened on the first warning.
void logCollectorWarning(char* format, GC_word value) {
  static FILE* log = nullptr;
  if (log == nullptr) {
    char path[PATH_MAX + 8];
    if (collectorLogFolder[0] == 0)
      snprintf(path, sizeof path, "gc.log");
    else
      snprintf(path, sizeof path, "%s/gc.log", collectorLogFolder);
    log = fopen(path, "ae");
  }
  if (log == nullptr) return;
  fprintf(log, format, static_cast<unsigned long>(value));
  fflush(log);
}

jStringArray* argumentArray(int argc, char** argv) {
  jStringArray* args = jNewArray<java_lang_String*>(argc > 0 ? argc - 1 : 0);
  for (jint i = args->length - 1; i >= 0; i--) args->data[i] = jStringFromAnsi(argv[i + 1], -1);
  return args;
}

}  // namespace

void jSetCollectorLogFolder(const char* folder) {
  // A folder too long to name is not cut short into another one.
  if (folder == nullptr || strlen(folder) >= sizeof collectorLogFolder) {
    collectorLogFolder[0] = 0;
    return;
  }
  strcpy(collectorLogFolder, folder);
}

void jInitClass(java_lang_Class* cls) {
  if (cls->initialised) return;
  cls->initialised = 1;
  if (cls->superclass != nullptr) jInitClass(cls->superclass);
  if (cls->clinit != nullptr) cls->clinit();
}

void jRunStaticInitializers() {
  for (java_lang_Class* rec = jAllClasses; rec != nullptr; rec = rec->next) jInitClass(rec);
}

java_lang_Class* jFindClassByCode(const char* code) {
  for (java_lang_Class* rec = jAllClasses; rec != nullptr; rec = rec->next) {
    if (strcmp(rec->name, code) == 0) return rec;
  }
  return nullptr;
}

java_lang_Class* jFindClassByName(const char* fullName) {
  for (java_lang_Class* rec = jAllClasses; rec != nullptr; rec = rec->next) {
    if (strcmp(rec->fullName, fullName) == 0) return rec;
  }
  return nullptr;
}

jStringArray* jStartRuntime(int argc, char** argv) {
  GC_set_all_interior_pointers(1);
  // Only the main thread allocates, the live heap is a few megabytes and
  // collections run while loading, so marking in parallel would save little
  // and its helper threads (one per core) would cost a stack each: the
  // collecting thread marks alone.
  GC_set_markers_count(1);
  GC_INIT();
  GC_set_warn_proc(logCollectorWarning);
  // Numbers are written and read with a decimal point whatever the user's
  // locale says.
  setlocale(LC_NUMERIC, "C");
  linkRecords();
  // Descriptors 0, 1 and 2 are binary already on this system.
  jInstallFaultTranslator();
  jOutOfMemoryError = jnew<java_lang_OutOfMemoryError>();
  GC_set_oom_fn(jThrowOutOfMemory);
  jRunStaticInitializers();
  return argumentArray(argc, argv);
}
