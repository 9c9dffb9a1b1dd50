// The host-name look-ups of the operating system (IPv4 only).
#pragma once
#include "runtime/J.h"

class java_net_InetAddressImpl : public java_lang_Object {
  J_CLASS(java_net_InetAddressImpl)

public:
  java_net_InetAddressImpl() = default;

  // One byte[4] per address found, in the resolver's order; none throws
  // UnknownHostException with host as message.
  jArray<jbyteArray*>* lookupAllHostAddr(java_lang_String* host);
  // This machine's name; failure throws UnknownHostException without
  // message.
  java_lang_String* getLocalHostName();
};
