/*
 * Builds and holds the services that the gadgets of one component share, and converts between
 * their strings and the outside world. The constructor wires resources, timers, audio and
 * preferences together; loadParameters() must follow to read the parameter files and choose the
 * locale. Looks are made on first request and then served from one cache per kind. Errors pass
 * through a burst filter before they reach the loader's peer, clipboard text is converted between
 * UTF-16 and UTF-8, and link strings are expanded through the parameters.
 */
#include "gui/GadgetEnvironment.h"

#include <string>

#include "audio/Audio.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetResources.h"
#include "gui/Timer.h"
#include "gui/TimerThread.h"
#include "gui/URL.h"
#include "gui/VariableParameters.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/Locale.h"
#include "lib/util/AsynHashtable.h"
#include "os/Clipboard.h"
#include "platform/image/AnimDecoder.h"
#include "platform/loader/LoaderApp.h"

J_DEFINE_CLASS(gui_GadgetEnvironment, gui_look_FontEnvironment, nullptr)

gui_GadgetEnvironment::gui_GadgetEnvironment(gui_GadgetComponent* component, rt_Resources* archive,
                                             gui_VariableParameters* parameters)
    : parameters(parameters), component(component) {
  // The resources come first because the audio and the animation decoder below are both given
  // them.
  resources = jnew<gui_GadgetResources>(archive, parameters);
  lookCaches = jNewArray<util_AsynHashtable*>(lookKinds);
  timers = jnew<gui_TimerThread>(this);
  audio = jnew<audio_Audio>(resources);
  rt_image_AnimDecoder::registerWith(resources);
  // Without a component or an app there are no preferences, and the parameters are then given null
  // as well.
  rt_loader_LoaderApp* app = component != nullptr ? component->app : nullptr;
  preferences = app != nullptr ? app->preferences : nullptr;
  parameters->preferences = preferences;
}

void gui_GadgetEnvironment::loadParameters() {
  // The cast requires that the parameters were built on an rt_FileParameters. The includes are
  // processed before the language is read, so a file may set it.
  auto* files = static_cast<rt_FileParameters*>(parameters->base);
  parameters->processIncludes(resources, files, "params"_j);
  java_lang_String* language = parameters->get("%L"_j);
  // Only "tr" gets a locale of its own; any other language, or none, uses ENGLISH.
  if (language != nullptr && language->equals("tr"_j))
    locale = jnew<java_util_Locale>(language, ""_j, ""_j);
  else
    locale = java_util_Locale::ENGLISH;
}

gui_Timer* gui_GadgetEnvironment::createTimer(gui_Timeable* target, jint interval) {
  return jnew<gui_Timer>(target, interval, timers);
}

// ---- look caches ----------------------------------------------------------------

java_lang_Object* gui_GadgetEnvironment::getLook(jint kind, java_lang_String* spec) {
  if (spec == nullptr || spec->count == 0 || spec->equals("-"_j)) return nullptr;
  // Valid kinds are 0 to lookKinds - 1. Each has its own table, so the same spec may stand for
  // different objects in two kinds.
  if (kind < 0 || kind >= lookKinds) return nullptr;
  util_AsynHashtable* cache = lookCaches->data[kind];
  if (cache == nullptr) cache = lookCaches->data[kind] = jnew<util_AsynHashtable>(101, 0.75f);
  java_lang_Object* found = cache->get(spec);
  if (found != nullptr) return found;
  java_lang_Object* made = makeLook(kind, spec);
  // A failed build is not cached, so the next request for that spec tries again.
  if (made != nullptr) cache->put(spec, made);
  return made;
}

java_lang_Object* gui_GadgetEnvironment::getResource(java_lang_String* name) { return resources->get(name); }

// ---- error log ----------------------------------------------------------------

jlong gui_GadgetEnvironment::errorClock() { return java_lang_System::currentTimeMillis(); }

void gui_GadgetEnvironment::report(java_lang_Throwable* error, java_lang_String* text) {
  rt_loader_LoaderPeer* peer = component != nullptr ? component->peer : nullptr;
  // Without a peer there is nowhere to write, and the report is dropped.
  if (peer == nullptr) return;
  try {
    peer->reportError(error, text);
  } catch (java_lang_Throwable*) {
    // The log must never throw: a report that cannot be written is lost.
  }
}

void gui_GadgetEnvironment::logError(java_lang_Throwable* error, java_lang_String* context) {
  // The milliseconds are cut to 32 bits, which wrap about every 49.7 days, so only the difference
  // between two readings has a meaning.
  jint now = jint(errorClock());
  if (errorCount > 0 && gui_TimerThread::timeDifference(now, lastErrorTime) < burstGap) {
    errorCount++;
    if (errorCount == 2) {
      auto* text = jnew<java_lang_StringBuffer>();
      if (context != nullptr)
        text->append("suppressing: ")->append(context);
      else
        text->append("suppressing");
      report(error, text->toString());
    }
    // The gap is measured from the latest error, not from the first, so a steady stream with 10
    // seconds between errors stays one burst however long it lasts.
    lastErrorTime = now;
    return;
  }
  // Errors at 0, 10 and 20 seconds form one burst with a count of 3. One at 40 seconds comes 20
  // seconds after the last, so it first reports "#3" and is then reported in full itself. A count
  // of 1 or 2 needs no total, since each of those errors already left its own line.
  if (errorCount > 2) report(nullptr, jnew<java_lang_StringBuffer>()->append("supressed: #")->append(errorCount)->toString());
  lastErrorTime = now;
  errorCount = 1;
  report(error, context);
}

// ---- clipboard ------------------------------------------------------------------

namespace {

// Expects a code point up to 0x10FFFF that is not a surrogate, which toUtf8() ensures. For example
// 0x20AC falls in the three-byte range and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

constexpr uint32_t replacement = 0xFFFD;

bool isHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string toUtf8(java_lang_String* s) {
  std::string out;
  for (jint i = 0; i < s->count; i++) {
    uint32_t c = s->chars[i];
    if (isHighSurrogate(c) && i + 1 < s->count && isLowSurrogate(s->chars[i + 1])) {
      // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // increment inside the index consumes the low half, so the loop does not meet it again.
      c = 0x10000 + ((c - 0xD800) << 10) + (s->chars[++i] - 0xDC00);
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      c = replacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

// The code point at text[i], advancing i; malformed bytes give U+FFFD one
// byte at a time.
uint32_t nextCodePoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t at) { return uint32_t(uint8_t(text[at])); };
  uint32_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  // i already stands behind the lead byte, so this stops a sequence cut off by the end of the text
  // before the loop reads past it. On each failure i stays there, and the following bytes are
  // examined on their own.
  if (more < 0 || i + size_t(more) > text.size()) return replacement;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes.
  uint32_t c = lead & (0x3F >> more);
  for (int k = 0; k < more; k++) {
    uint32_t next = byte(i + size_t(k));
    if ((next & 0xC0) != 0x80) return replacement;
    c = (c << 6) | (next & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects values written with more bytes than they need, such as E0 80 80 for 0, as well as
  // surrogates and values beyond the Unicode range.
  if (c < smallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return replacement;
  i += size_t(more);
  return c;
}

java_lang_String* fromUtf8(const std::string& text) {
  jcharArray* units = jNewArray<jchar>(jint(text.size()));  // never more units than bytes
  jint n = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t c = nextCodePoint(text, i);
    if (c >= 0x10000) {
      // The reverse of the joining in toUtf8(): 0x1F600 less 0x10000 is 0xF600, which splits into
      // 0x3D and 0x200 and gives D83D DE00.
      units->data[n++] = jchar(0xD800 + ((c - 0x10000) >> 10));
      units->data[n++] = jchar(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units->data[n++] = jchar(c);
    }
  }
  return jnew<java_lang_String>(units, 0, n);
}

}  // namespace

java_lang_String* gui_GadgetEnvironment::getClipboardText() {
  std::string text;
  if (!os::getClipboardText(text)) return nullptr;
  return fromUtf8(text);
}

jboolean gui_GadgetEnvironment::setClipboardText(java_lang_String* text) {
  // Null is written as an empty text.
  return os::setClipboardText(text == nullptr ? std::string() : toUtf8(text));
}

// ---- links ----------------------------------------------------------------------

gui_URL* gui_GadgetEnvironment::parseURL(java_lang_String* spec) {
  if (spec == nullptr) return nullptr;
  // A variable may hold a link that names another variable; a chain this
  // long is a cycle.
  for (jint hops = 0; spec->count > 0 && spec->chars[0] == '%'; hops++) {
    if (hops >= 32) jThrow(jnew<java_lang_IllegalArgumentException>("link variable cycle"_j));
    spec = parameters->expand(spec->substring(1));
  }
  if (spec->count == 0) return nullptr;
  // Only the first comma separates: "a,b,c" gives the address "a" and the target "b,c". Without a
  // comma the target is null.
  jint comma = spec->indexOf(',');
  java_lang_String* address = comma < 0 ? spec : spec->substring(0, comma);
  java_lang_String* target = comma < 0 ? nullptr : spec->substring(comma + 1);
  return jnew<gui_URL>(component->peer->makeURL(address), target);
}

void gui_GadgetEnvironment::showDocument(gui_URL* link) {
  if (link == nullptr || link->blocked) return;
  component->peer->showDocument(link->url, link->target);
}
