#include <gtest/gtest.h>

#include "lib/java/net/InetAddress.h"
#include "lib/java/net/URL.h"
#include "lib/java/util/Hashtable.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;

namespace {

java_net_URL* url(const char16_t* spec, java_net_URL* context = nullptr) {
  return jnew<java_net_URL>(context, jstr(spec));
}

std::string malformed(const char16_t* spec, java_net_URL* context = nullptr) {
  try {
    url(spec, context);
  } catch (java_net_MalformedURLException* e) {
    return narrow(u16(e->getMessage()));
  }
  return "parsed";
}

}  // namespace

// Absolute and relative specs against Java 17's java.net.URL, for the
// cases where both parse the same way.
TEST(URL, ParsesLikeJava) {
  auto cases = lines("url");
  ASSERT_GT(cases.size(), 10u);
  int compared = 0;
  for (const auto& w : cases) {
    // Java keeps "/./" and "/../" in an absolute spec; this parser removes
    // them (below).
    if (w[1].find(u"/./") != std::u16string::npos && w[0].empty()) continue;
    java_net_URL* context = w[0].empty() ? nullptr : jnew<java_net_URL>(nullptr, jstr(w[0]));
    java_net_URL* u = jnew<java_net_URL>(context, jstr(w[1]));
    std::string where = narrow(w[0]) + " + " + narrow(w[1]);
    EXPECT_EQ(u16(u->protocol), w[2]) << where;
    EXPECT_EQ(u16(u->host), w[3]) << where;
    EXPECT_EQ(u->port, number(w[4])) << where;
    EXPECT_EQ(u16(u->file), w[5]) << where;
    EXPECT_EQ(u->ref == nullptr ? u"null" : u16(u->ref), w[6]) << where;
    EXPECT_EQ(u16(u->toString()), w[7]) << where;
    compared++;
  }
  EXPECT_GT(compared, 10);
}

TEST(URL, ResourceSpecs) {
  java_net_URL* u = url(u"res://a.b:81/x/y.html#top");
  EXPECT_EQ(u16(u->protocol), u"res");
  EXPECT_EQ(u16(u->host), u"a.b");
  EXPECT_EQ(u->port, 81);
  EXPECT_EQ(u16(u->file), u"/x/y.html");
  EXPECT_EQ(u16(u->ref), u"top");
  EXPECT_EQ(u16(u->toString()), u"res://a.b:81/x/y.html#top");
  EXPECT_EQ(u16(url(u"RES://a.b/")->protocol), u"res");

  java_net_URL* context = url(u"res://a.b/x/y/w.html");
  EXPECT_EQ(u16(url(u"../z.html", context)->file), u"/x/z.html");
  EXPECT_EQ(u16(url(u"./q", context)->file), u"/x/y/q");
  EXPECT_EQ(u16(url(u" \t res://a.b/c \n")->toString()), u"res://a.b/c");
  EXPECT_EQ(u16(url(u"UrL:res://a.b/c")->toString()), u"res://a.b/c");
  EXPECT_EQ(url(u"res://a.b:xx/")->port, -1);
  EXPECT_EQ(u16(url(u"res://a.b")->toString()), u"res://a.b/");
  EXPECT_EQ(u16(url(u"res://a.b/x/./y/../z")->file), u"/x/z");
  EXPECT_EQ(u16(url(u"res://a.b/../y")->file), u"/y");
  EXPECT_EQ(u16(url(u"res://a.b\\c\\d.html", nullptr)->host), u"a.b\\c\\d.html");
  EXPECT_EQ(u16(url(u"e.html", url(u"file:c:\\dir\\f.html"))->file), u"/c:\\dir/e.html");
  EXPECT_EQ(u16(url(u"v.html", url(u"http://a.b/x/y?q=1/2"))->file), u"/x/v.html");
}

TEST(URL, MissingProtocol) {
  EXPECT_EQ(malformed(u"a/b:c"), "no protocol: a/b:c");
  EXPECT_EQ(malformed(u"  nothing  "), "no protocol:   nothing  ");
  EXPECT_EQ(malformed(u"#ref"), "no protocol: #ref");
  EXPECT_EQ(malformed(u"x.html", url(u"res://a.b/")), "parsed");
}

TEST(URL, EqualityIgnoresTheOtherReference) {
  java_net_URL* plain = url(u"res://a.b/x.html");
  java_net_URL* withRef = url(u"res://a.b/x.html#r");
  EXPECT_TRUE(plain->equals(withRef));
  EXPECT_FALSE(withRef->equals(plain));
  EXPECT_TRUE(withRef->equals(url(u"res://a.b/x.html#r")));
  EXPECT_FALSE(plain->equals(url(u"res://a.b:1/x.html")));
  EXPECT_FALSE(plain->equals("res://a.b/x.html"_j));
  // Hosts that name the same address are equal; unknown hosts are not.
  EXPECT_TRUE(url(u"res://127.0.0.1/x")->sameFile(url(u"res://localhost/x")));
  EXPECT_EQ(plain->hashCode(), "res"_j->hashCode() ^ "/x.html"_j->hashCode() ^ "a.b"_j->hashCode());
  EXPECT_EQ(url(u"res://A.B/x.html")->hashCode(), plain->hashCode());
}

TEST(InetAddress, LiteralsWithoutLookUp) {
  java_net_InetAddress* a = java_net_InetAddress::getByName("10.0.0.1"_j);
  EXPECT_EQ(a->hostName, nullptr);
  EXPECT_EQ(u16(a->toString()), u"10.0.0.1/10.0.0.1");
  EXPECT_EQ(a->hashCode(), 0x0A000001);
  java_net_InetAddress* high = java_net_InetAddress::getByName("255.254.0.9"_j);
  jbyteArray* bytes = high->getAddress();
  EXPECT_EQ(uint8_t(bytes->data[0]), 255);
  EXPECT_EQ(uint8_t(bytes->data[1]), 254);
  EXPECT_EQ(uint8_t(bytes->data[3]), 9);
  EXPECT_EQ(u16(high->getHostAddress()), u"255.254.0.9");
  EXPECT_TRUE(high->equals(jnew<java_net_InetAddress>("x"_j, bytes)));

  EXPECT_EQ(u16(java_net_InetAddress::getByName(""_j)->toString()), u"localhost/127.0.0.1");
  EXPECT_EQ(java_net_InetAddress::getByName(nullptr), java_net_InetAddress::loopbackHost);
}

// Names that are not dotted quads go through the cache and the resolver.
// The cache is seeded so that no test needs a network.
TEST(InetAddress, NonLiteralsGoThroughTheCache) {
  auto* seeded = jArrayOf<java_net_InetAddress*>(jnew<java_net_InetAddress>("seed"_j, 0x01020304));
  for (java_lang_String* name : {"10.0.0.1."_j, "300.1.1.1"_j, "1.2.3"_j, "1..2.3"_j, "1.2.3.4.5"_j, "a1.2.3.4"_j}) {
    java_net_InetAddress::addressCache->put(name, seeded);
    java_net_InetAddress* a = java_net_InetAddress::getByName(name);
    EXPECT_EQ(a->address, 0x01020304) << narrow(u16(name));
  }
  // An entry of the unknown-host array means the name is known not to exist.
  java_net_InetAddress::addressCache->put("gone.test"_j, java_net_InetAddress::unknownArray);
  try {
    java_net_InetAddress::getByName("gone.test"_j);
    ADD_FAILURE();
  } catch (java_net_UnknownHostException* e) {
    EXPECT_EQ(u16(e->getMessage()), u"gone.test");
  }
  EXPECT_FALSE(java_net_URL::hostsEqual("gone.test"_j, "127.0.0.1"_j));
  EXPECT_THROW(java_net_InetAddress::getAllByName("0.0.0.0"_j), java_net_UnknownHostException*);

  // localhost comes from the local host table.
  java_net_InetAddress* local = java_net_InetAddress::getByName("localhost"_j);
  EXPECT_EQ(u16(local->toString()), u"localhost/127.0.0.1");
  EXPECT_NE(java_net_InetAddress::getAllByName("localhost"_j), java_net_InetAddress::getAllByName("localhost"_j));
  EXPECT_NE(java_net_InetAddress::localHost, nullptr);
}
