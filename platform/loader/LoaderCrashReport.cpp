// The crash report "errorlog.txt": what failed, where, and on what system.
#include <gc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "lib/java/io/FileOutputStream.h"
#include "lib/java/io/PrintWriter.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/Date.h"
#include "platform/loader/LoaderApp.h"

namespace {

java_lang_String* property(const char* key) {
  return java_lang_System::getProperty(jStringFromAnsi(key, jint(__builtin_strlen(key))));
}

}  // namespace

// CMake leaves its cache at the top of every build folder, where the
// executable is built.
bool rt_loader_LoaderApp::runsFromBuildFolder() {
  std::string cache = getProgramDirectory()->toAnsi() + std::string("/CMakeCache.txt");
  return access(cache.c_str(), F_OK) == 0;
}

// A developer finds the reports beside the program in its build folder. An
// installed program's folder (/usr/bin) belongs to the package manager, which
// would never remove a report left there: its reports go with the user's
// other files. Null stands for the current directory (also where no data
// directory is known yet).
java_lang_String* rt_loader_LoaderApp::reportFolder() {
  if (dataDirectoryPath == nullptr) return nullptr;
  if (runsFromBuildFolder()) {
    java_lang_String* programDirectory = getProgramDirectory();
    if (access(programDirectory->toAnsi(), W_OK) == 0) return programDirectory;
  }
  return dataDirectoryPath;
}

java_lang_String* rt_loader_LoaderApp::errorLogPath() {
  java_lang_String* folder = reportFolder();
  if (folder == nullptr) return "errorlog.txt"_j;
  return jnew<java_lang_StringBuffer>()->append(folder)->append("/errorlog.txt")->toString();
}

void rt_loader_LoaderApp::reportError(java_lang_Throwable* error, java_lang_String* context) {
  if (error != nullptr && jInstanceOf(error, &java_lang_ThreadDeath::classRecord)) return;
  // A log that cannot be created throws out of here, as it should: the
  // program entry then prints the failure.
  java_lang_String* path = errorLogPath();
  auto* out = jnew<java_io_PrintWriter>(jnew<java_io_FileOutputStream>(path), true);
  writeCrashReport(out, error, context);
  out->close();
  tellWhereTheReportIs(path);
}

// The report is of no use unless somebody knows it is there.
void rt_loader_LoaderApp::tellWhereTheReportIs(java_lang_String* path) {
  std::string where = path->toAnsi();
  if (where.rfind("./", 0) == 0) where.erase(0, 2);
  char directory[PATH_MAX];
  if (where[0] != '/' && getcwd(directory, sizeof directory) != nullptr) where = std::string(directory) + "/" + where;
  std::fprintf(stderr, "%s: an error report was written to %s\n",
               programName == nullptr ? "Tarnwick - Ossery" : programName->toAnsi(), where.c_str());
}

void rt_loader_LoaderApp::writeCrashReport(java_io_PrintWriter* out, java_lang_Throwable* error,
                                           java_lang_String* context) {
  out->println("An error has occured."_j);
  out->println(jnew<java_lang_StringBuffer>()
                   ->append("Please e-mail the information below to ")
                   ->append(supportAddress)
                   ->toString());
  out->println("-----------------------------------------------------------"_j);
  out->println(jnew<java_lang_StringBuffer>()
                   ->append("Program: ")
                   ->append(programName == nullptr ? "null"_j : programName)
                   ->append(" r100512-wmr")
                   ->toString());
  out->println(jnew<java_lang_StringBuffer>()
                   ->append("Date: ")
                   ->append(jnew<java_util_Date>()->toString())
                   ->toString());
  if (context != nullptr) {
    out->print(context);
    if (error != nullptr) {
      out->print(": "_j);
      error->printStackTrace(out);
    } else {
      out->println();
    }
  } else if (error != nullptr) {
    error->printStackTrace(out);
  }
  out->println(jnew<java_lang_StringBuffer>()
                   ->append(property("os.name"))
                   ->append(" ")
                   ->append(property("os.version"))
                   ->append(" / ")
                   ->append(property("os.arch"))
                   ->toString());
  out->println(jnew<java_lang_StringBuffer>()
                   ->append("Java ")
                   ->append(property("java.version"))
                   ->append(" / ")
                   ->append(property("java.vendor"))
                   ->toString());
  out->println(jnew<java_lang_StringBuffer>()
                   ->append(jlong(GC_get_free_bytes()))
                   ->append(" / ")
                   ->append(jlong(GC_get_heap_size()))
                   ->toString());
}
