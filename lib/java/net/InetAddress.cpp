#include "lib/java/net/InetAddress.h"

#include "lib/java/net/InetAddressImpl.h"
#include "lib/java/util/Hashtable.h"

J_DEFINE_CLASS(java_net_InetAddress, java_lang_Object, java_net_InetAddress::clinit)
J_DEFINE_ARRAY(A28, java_net_InetAddress*, &java_net_InetAddress::classRecord)

java_util_Hashtable* java_net_InetAddress::addressCache;
java_net_InetAddressImpl* java_net_InetAddress::impl;
java_net_InetAddress* java_net_InetAddress::anyLocalAddress;
java_net_InetAddress* java_net_InetAddress::loopbackHost;
java_net_InetAddress* java_net_InetAddress::localHost;
jArray<java_net_InetAddress*>* java_net_InetAddress::unknownArray;

void java_net_InetAddress::clinit() {
  addressCache = jnew<java_util_Hashtable>();
  impl = jnew<java_net_InetAddressImpl>();
  anyLocalAddress = jnew<java_net_InetAddress>(nullptr, 0);
  loopbackHost = jnew<java_net_InetAddress>("localhost"_j, 0x7F000001);
  try {
    localHost = jnew<java_net_InetAddress>(impl->getLocalHostName(), -1);
  } catch (java_net_UnknownHostException*) {
    localHost = anyLocalAddress;
  }
  unknownArray = jArrayOf<java_net_InetAddress*>(jnew<java_net_InetAddress>("0.0.0.0"_j, 0));
  addressCache->put("0.0.0.0"_j, unknownArray);
}

namespace {

jint addressOf(jbyteArray* bytes) {
  return jint((uint32_t(uint8_t(bytes->data[0])) << 24) | (uint32_t(uint8_t(bytes->data[1])) << 16) |
              (uint32_t(uint8_t(bytes->data[2])) << 8) | uint32_t(uint8_t(bytes->data[3])));
}

}  // namespace

java_net_InetAddress::java_net_InetAddress(java_lang_String* host, jbyteArray* bytes)
    : hostName(host), address(addressOf(bytes)) {}

jboolean java_net_InetAddress::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) && static_cast<java_net_InetAddress*>(other)->address == address;
}

jbyteArray* java_net_InetAddress::getAddress() {
  uint32_t a = uint32_t(address);
  return jArrayOf<jbyte>(a >> 24, a >> 16, a >> 8, a);
}

java_lang_String* java_net_InetAddress::getHostAddress() {
  uint32_t a = uint32_t(address);
  auto* sb = jnew<java_lang_StringBuffer>(15);
  sb->append(jint(a >> 24))->append(jchar('.'))->append(jint((a >> 16) & 0xFF))->append(jchar('.'));
  sb->append(jint((a >> 8) & 0xFF))->append(jchar('.'))->append(jint(a & 0xFF));
  return sb->toString();
}

java_lang_String* java_net_InetAddress::toString() {
  if (hostName == nullptr) hostName = getHostAddress();
  return jnew<java_lang_StringBuffer>()->append(hostName)->append("/")->append(getHostAddress())->toString();
}

// Exactly four decimal parts below 256, single dots between them, the
// first character a digit.
bool java_net_InetAddress::parseDottedQuad(java_lang_String* host, jint& address) {
  uint32_t value = 0;
  jint parts = 0;
  jint i = 0;
  if (host->count == 0 || host->chars[0] < '0' || host->chars[0] > '9') return false;
  while (i < host->count) {
    jint digits = 0;
    uint32_t part = 0;
    while (i < host->count && host->chars[i] >= '0' && host->chars[i] <= '9') {
      part = part * 10 + uint32_t(host->chars[i] - '0');
      if (++digits > 3 && part > 255) return false;
      i++;
    }
    if (digits == 0 || part > 255 || ++parts > 4) return false;
    value = (value << 8) | part;
    if (i == host->count) break;
    if (host->chars[i] != '.' || i + 1 == host->count) return false;
    i++;
  }
  if (parts != 4) return false;
  address = jint(value);
  return true;
}

java_net_InetAddress* java_net_InetAddress::getByName(java_lang_String* host) {
  if (host == nullptr || host->count == 0) return loopbackHost;
  jint literal;
  if (parseDottedQuad(host, literal)) return jnew<java_net_InetAddress>(nullptr, literal);
  return getAllByName(host)->data[0];
}

jArray<java_net_InetAddress*>* java_net_InetAddress::getAllByName(java_lang_String* host) {
  auto* cached = static_cast<jArray<java_net_InetAddress*>*>(addressCache->get(host));
  if (cached == unknownArray) jThrow(jnew<java_net_UnknownHostException>(host));
  if (cached == nullptr) {
    jArray<jbyteArray*>* found = impl->lookupAllHostAddr(host);
    cached = jNewArray<java_net_InetAddress*>(found->length);
    for (jint i = 0; i < found->length; i++) cached->data[i] = jnew<java_net_InetAddress>(host, found->data[i]);
    addressCache->put(host, cached);
  }
  return static_cast<jArray<java_net_InetAddress*>*>(cached->clone());
}
