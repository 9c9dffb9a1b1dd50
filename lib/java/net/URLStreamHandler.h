// Parses the part of a URL spec after the protocol and prints URLs; one
// instance serves every protocol.
#pragma once
#include "lib/java/net/URL.h"

class java_net_URLStreamHandler : public java_lang_Object {
  J_CLASS(java_net_URLStreamHandler)

public:
  java_net_URLStreamHandler() = default;

  // Completes u's host, port and file from spec[start, limit), starting from
  // what u inherited from its context.
  void parseURL(java_net_URL* u, java_lang_String* spec, jint start, jint limit);
  java_lang_String* toExternalForm(java_net_URL* u);

private:
  static java_lang_String* resolveFile(java_lang_String* inherited, java_lang_String* spec, jint start,
                                       jint limit);
  static java_lang_String* removeDotSegments(java_lang_String* file);
};
