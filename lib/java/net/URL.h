// A parsed URL: protocol, host, port, file and reference. It never opens a
// connection; one stream handler parses and prints every protocol.
#pragma once
#include "runtime/J.h"

class java_net_URLStreamHandler;

class java_net_URL : public java_lang_Object {
  J_CLASS(java_net_URL)

public:
  // spec relative to context (which may be null). Throws
  // MalformedURLException "no protocol: " + spec when neither gives one.
  java_net_URL(java_net_URL* context, java_lang_String* spec);

  // Same file, and the same reference when this URL has one.
  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override;

  jboolean sameFile(java_net_URL* other);
  static jboolean hostsEqual(java_lang_String* h1, java_lang_String* h2);

  java_lang_String* getProtocol() { return protocol; }
  java_lang_String* getHost() { return host; }
  jint getPort() { return port; }
  java_lang_String* getFile() { return file; }
  java_lang_String* getRef() { return ref; }

  // Stores what the handler parsed.
  void set(java_lang_String* protocol, java_lang_String* host, jint port, java_lang_String* file,
           java_lang_String* ref);

  java_lang_String* protocol = nullptr;
  java_lang_String* host = nullptr;
  jint port = -1;
  java_lang_String* file = nullptr;
  java_lang_String* ref = nullptr;
  jint hashCodeCache = -1;

  static java_net_URLStreamHandler* handler;
  static void clinit();

private:
  void parse(java_net_URL* context, java_lang_String* spec);
};
