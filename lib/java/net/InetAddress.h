// An IPv4 address with its host name, and host-name look-ups with a cache.
// Dotted-quad names are taken as they stand, without a look-up.
#pragma once
#include "runtime/J.h"

class java_util_Hashtable;
class java_net_InetAddressImpl;

class java_net_InetAddress : public java_lang_Object {
  J_CLASS(java_net_InetAddress)

public:
  // bytes: four bytes, the first one highest.
  java_net_InetAddress(java_lang_String* host, jbyteArray* bytes);
  java_net_InetAddress(java_lang_String* host, jint address) : hostName(host), address(address) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return address; }
  // host/a.b.c.d; an address without a name takes its dotted form as name.
  java_lang_String* toString() override;

  jbyteArray* getAddress();
  java_lang_String* getHostAddress();

  // Loop-back for null or "", the literal for a dotted quad, else the first
  // address of the look-up.
  static java_net_InetAddress* getByName(java_lang_String* host);
  static jArray<java_net_InetAddress*>* getAllByName(java_lang_String* host);

  java_lang_String* hostName;
  jint address;

  static java_util_Hashtable* addressCache;
  static java_net_InetAddressImpl* impl;
  static java_net_InetAddress* anyLocalAddress;
  static java_net_InetAddress* loopbackHost;
  static java_net_InetAddress* localHost;
  static jArray<java_net_InetAddress*>* unknownArray;
  static void clinit();

private:
  static bool parseDottedQuad(java_lang_String* host, jint& address);
};

J_DECLARE_ARRAY(java_net_InetAddress*);
