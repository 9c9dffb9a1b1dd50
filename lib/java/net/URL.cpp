#include "lib/java/net/URL.h"

#include "lib/java/net/InetAddress.h"
#include "lib/java/net/URLStreamHandler.h"

J_DEFINE_CLASS(java_net_URL, java_lang_Object, java_net_URL::clinit)

java_net_URLStreamHandler* java_net_URL::handler;

void java_net_URL::clinit() { handler = jnew<java_net_URLStreamHandler>(); }

java_net_URL::java_net_URL(java_net_URL* context, java_lang_String* spec) {
  try {
    parse(context, spec);
  } catch (java_net_MalformedURLException* e) {
    e->throwSelf();
  } catch (java_lang_Throwable* e) {
    auto* message = jnew<java_lang_StringBuffer>();
    message->append(spec)->append(": ")->append(static_cast<java_lang_Object*>(e));
    jThrow(jnew<java_net_MalformedURLException>(message->toString()));
  }
}

namespace {

bool isProtocolAt(java_lang_String* spec, jint start, jint limit, jint& colon) {
  if (start < limit && spec->chars[start] == '#') return false;
  for (jint i = start; i < limit; i++) {
    jchar c = spec->chars[i];
    if (c == '/') return false;
    if (c == ':') {
      colon = i;
      return true;
    }
  }
  return false;
}

}  // namespace

void java_net_URL::parse(java_net_URL* context, java_lang_String* spec) {
  jint limit = spec->count;
  while (limit > 0 && spec->chars[limit - 1] <= ' ') limit--;
  jint start = 0;
  while (start < limit && spec->chars[start] <= ' ') start++;
  if (spec->regionMatches(true, start, "url:"_j, 0, 4)) start += 4;

  java_lang_String* newProtocol = nullptr;
  jint colon;
  if (isProtocolAt(spec, start, limit, colon)) {
    newProtocol = spec->substring(start, colon)->toLowerCase();
    start = colon + 1;
  }

  if (context != nullptr && (newProtocol == nullptr || newProtocol->equals(context->protocol))) {
    protocol = context->protocol;
    host = context->host;
    port = context->port;
    file = context->file;
  } else {
    protocol = newProtocol;
  }
  if (protocol == nullptr) {
    auto* message = jnew<java_lang_StringBuffer>();
    message->append("no protocol: ")->append(spec);
    jThrow(jnew<java_net_MalformedURLException>(message->toString()));
  }

  jint hash = spec->indexOf('#', start);
  if (hash >= 0 && hash < limit) {
    ref = spec->substring(hash + 1, limit);
    limit = hash;
  }
  handler->parseURL(this, spec, start, limit);
}

void java_net_URL::set(java_lang_String* newProtocol, java_lang_String* newHost, jint newPort,
                       java_lang_String* newFile, java_lang_String* newRef) {
  protocol = newProtocol;
  host = newHost;
  port = newPort;
  file = newFile;
  ref = newRef;
  hashCodeCache = -1;
}

jboolean java_net_URL::equals(java_lang_Object* other) {
  if (!jInstanceOf(other, &classRecord)) return false;
  auto* that = static_cast<java_net_URL*>(other);
  if (!sameFile(that)) return false;
  return ref == nullptr || ref->equals(that->ref);
}

jboolean java_net_URL::sameFile(java_net_URL* other) {
  return protocol->equals(other->protocol) && hostsEqual(host, other->host) && port == other->port &&
         file->equals(other->file);
}

jboolean java_net_URL::hostsEqual(java_lang_String* h1, java_lang_String* h2) {
  if (h1->equals(h2)) return true;
  try {
    return java_net_InetAddress::getByName(h1)->equals(java_net_InetAddress::getByName(h2));
  } catch (java_net_UnknownHostException*) {
    return false;
  }
}

jint java_net_URL::hashCode() {
  if (hashCodeCache == -1) {
    hashCodeCache = protocol->hashCode() ^ file->hashCode() ^ host->toLowerCase()->hashCode();
  }
  return hashCodeCache;
}

java_lang_String* java_net_URL::toString() { return handler->toExternalForm(this); }
