#include "lib/java/net/URLStreamHandler.h"

#include "lib/java/lang/Integer.h"

J_DEFINE_CLASS(java_net_URLStreamHandler, java_lang_Object, nullptr)

void java_net_URLStreamHandler::parseURL(java_net_URL* u, java_lang_String* spec, jint start, jint limit) {
  java_lang_String* host = u->host;
  jint port = u->port;
  java_lang_String* file = u->file;

  if (spec->regionMatches(start, "//"_j, 0, 2)) {
    start += 2;
    jint i = spec->indexOf('/', start);
    if (i < 0 || i > limit) i = limit;
    port = -1;
    jint colon = spec->indexOf(':', start);
    if (colon >= 0 && colon < i) {
      try {
        port = java_lang_Integer::parseInt(spec->substring(colon + 1, i), 10);
      } catch (java_lang_NumberFormatException*) {
        port = -1;  // a bad port is ignored
      }
      if (colon > start) host = spec->substring(start, colon);
    } else {
      host = spec->substring(start, i);
    }
    start = i;
    file = nullptr;
  } else if (host == nullptr) {
    host = ""_j;
  }

  if (start < limit) file = resolveFile(file, spec, start, limit);
  if (file == nullptr || file->count == 0) file = "/"_j;
  file = removeDotSegments(file);
  u->set(u->protocol, host, port, file, u->ref);
}

// The spec's path, absolute or relative to the inherited file's folder.
java_lang_String* java_net_URLStreamHandler::resolveFile(java_lang_String* inherited, java_lang_String* spec,
                                                         jint start, jint limit) {
  java_lang_String* path = spec->substring(start, limit);
  if (spec->chars[start] == '/') return path;
  auto* sb = jnew<java_lang_StringBuffer>();
  if (inherited != nullptr) {
    jint query = inherited->indexOf('?');
    if (query >= 0) inherited = inherited->substring(0, query + 1);
    jint slash = inherited->lastIndexOf('/');
    jint backslash = inherited->lastIndexOf('\\');
    jint folderEnd = slash > backslash ? slash : backslash;
    if (folderEnd >= 0) sb->append(inherited->substring(0, folderEnd));
  }
  return sb->append("/")->append(path)->toString();
}

java_lang_String* java_net_URLStreamHandler::removeDotSegments(java_lang_String* file) {
  for (jint i; (i = file->indexOf("/./"_j)) >= 0;) {
    file = jnew<java_lang_StringBuffer>()->append(file->substring(0, i))->append(file->substring(i + 2))->toString();
  }
  for (jint i; (i = file->indexOf("/../"_j)) >= 0;) {
    java_lang_String* behind = file->substring(i + 3);
    jint j = i > 0 ? file->lastIndexOf('/', i - 1) : -1;
    if (j >= 0) {
      file = jnew<java_lang_StringBuffer>()->append(file->substring(0, j))->append(behind)->toString();
    } else {
      file = behind;
    }
  }
  return file;
}

java_lang_String* java_net_URLStreamHandler::toExternalForm(java_net_URL* u) {
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append(u->protocol)->append(":");
  if (u->host != nullptr && u->host->count > 0) {
    sb->append("//")->append(u->host);
    if (u->port != -1) sb->append(jchar(':'))->append(u->port);
  }
  sb->append(u->file);
  if (u->ref != nullptr) sb->append(jchar('#'))->append(u->ref);
  return sb->toString();
}
