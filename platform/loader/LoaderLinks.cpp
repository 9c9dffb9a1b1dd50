// Links: the web browser is started as "xdg-open <link>" with an argument
// vector (no shell sees the link), and only for http, https and file links.
// There is no popup browser window here: asking for one reports failure,
// and the link goes to the external browser as it would when the popup
// cannot be made.
#include "lib/java/io/PrintStream.h"
#include "lib/java/lang/Runtime.h"
#include "lib/java/net/URL.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/loader/LoaderApp.h"

namespace {

constexpr jint defaultPopupWidth = 400;
constexpr jint defaultPopupHeight = 300;

jboolean startsWithIgnoringCase(java_lang_String* text, const char* prefix) {
  java_lang_String* p = jStringFromAnsi(prefix, jint(__builtin_strlen(prefix)));
  return text->regionMatches(true, 0, p, 0, p->count);
}

}  // namespace

void rt_loader_LoaderApp::showDocument(java_net_URL* url, java_lang_String* target) {
  java_lang_String* text = url->toString();
  if (target == nullptr || !target->startsWith("_popup"_j)) {
    openWithRegisteredProgram(text, ".html"_j, nullptr);
    return;
  }
  // "_popup?" wants the popup only where leaving the program would hurt: in a
  // switched full-screen mode.
  if (target->startsWith("_popup?"_j) && !isSwitchedFullScreen()) {
    openWithRegisteredProgram(text, ".html"_j, nullptr);
    return;
  }
  auto* sizes = jnew<gui_InitStringTokenizer>(target, ':');
  sizes->skipToken();
  sizes->pushSeparator(',');
  jint width = sizes->nextInt(defaultPopupWidth);
  jint height = sizes->nextInt(defaultPopupHeight);
  if (text->startsWith("file:"_j)) {
    text = jnew<java_lang_StringBuffer>()
               ->append("file://")
               ->append(getProgramDirectory())
               ->append(text->substring(5))
               ->toString();
  }
  preparedLink = text;
  preparedWidth = width;
  preparedHeight = height;
  // The window thread would show the popup; it has none, so the link goes
  // straight to the external browser on this thread.
  if (!showPopupBrowser(preparedLink, preparedWidth, preparedHeight)) openPopupLinkExternally(1);
}

jboolean rt_loader_LoaderApp::showPopupBrowser(java_lang_String*, jint, jint) { return false; }

java_lang_String* rt_loader_LoaderApp::getBrowserNewWindowURL() { return capturedLink; }

void rt_loader_LoaderApp::openPopupLinkExternally(jint which) {
  java_lang_String* link = which == 1 ? preparedLink : getBrowserNewWindowURL();
  if (link != nullptr) openWithRegisteredProgram(link, ".html"_j, nullptr);
}

jboolean rt_loader_LoaderApp::isOpenableLink(java_lang_String* url) {
  if (url == nullptr) return false;
  return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://") ||
         startsWithIgnoringCase(url, "file:");
}

// The extension names the document kind; xdg-open finds the program for the
// link itself, so it is not needed here.
void rt_loader_LoaderApp::openWithRegisteredProgram(java_lang_String* url, java_lang_String*,
                                                    java_io_PrintStream* errorSink) {
  if (!isOpenableLink(url)) return;
  jStringArray* words = jArrayOf<java_lang_String*>("xdg-open"_j, url);
  try {
    java_lang_Runtime::getRuntime()->exec(words, nullptr);
  } catch (java_io_IOException* failure) {
    if (errorSink != nullptr) failure->printStackTrace(errorSink);
  }
}
