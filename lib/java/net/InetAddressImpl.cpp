#include "lib/java/net/InetAddressImpl.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

J_DEFINE_CLASS(java_net_InetAddressImpl, java_lang_Object, nullptr)

jArray<jbyteArray*>* java_net_InetAddressImpl::lookupAllHostAddr(java_lang_String* host) {
  addrinfo hints;
  memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host->toAnsi(), nullptr, &hints, &found) != 0 || found == nullptr) {
    jThrow(jnew<java_net_UnknownHostException>(host));
  }
  std::vector<uint32_t> addresses;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    addresses.push_back(ntohl(reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr));
  }
  freeaddrinfo(found);
  if (addresses.empty()) jThrow(jnew<java_net_UnknownHostException>(host));

  auto* result = jNewArray<jbyteArray*>(jint(addresses.size()));
  for (size_t i = 0; i < addresses.size(); i++) {
    uint32_t a = addresses[i];
    result->data[i] = jArrayOf<jbyte>(a >> 24, a >> 16, a >> 8, a);
  }
  return result;
}

java_lang_String* java_net_InetAddressImpl::getLocalHostName() {
  char name[256];
  if (gethostname(name, sizeof name) != 0) jThrow(jnew<java_net_UnknownHostException>());
  name[sizeof name - 1] = '\0';
  return jStringFromAnsi(name, jint(strlen(name)));
}
