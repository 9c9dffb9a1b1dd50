/*
 * Answers layout keys relative to the section currently entered. A key is looked for in the base
 * parameters under the section prefix, then in the tables parsed from the init strings of the
 * entered sections, then in the parent view. Entering a section parses its init string into a
 * table for that level, and leaving drops the table, so the two calls must be paired. Init strings
 * can nest keys and call macros, with limits that stop runaway recursion. The chain methods lay a
 * section over a whole line of views and take it off again.
 */
#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_GadgetParameters, rt_Parameters, nullptr)

namespace {

bool isQuote(jchar c) { return c == '"' || c == '\''; }

bool isEmpty(java_lang_String* s) { return s == nullptr || s->count == 0; }

// The position after the quoted run that starts at from (the end of the text
// when it is not closed).
jint skipQuoted(java_lang_String* text, jint from, jint to) {
  // Only the same quote character closes the run, so the other kind may stand inside it.
  jchar quote = text->chars[from];
  jint i = from + 1;
  while (i < to && text->chars[i] != quote) i++;
  return i < to ? i + 1 : to;
}

// The first of the given characters in text[from .. to) outside quotes, or to.
jint findOutsideQuotes(java_lang_String* text, jint from, jint to, const char* stops) {
  // The start must lie outside quotes. In a;'b;c';d a search for ';' from position 2 skips the
  // quoted run and returns 7, not 4.
  jint i = from;
  while (i < to) {
    jchar c = text->chars[i];
    if (isQuote(c)) {
      i = skipQuoted(text, i, to);
      continue;
    }
    for (const char* s = stops; *s != 0; s++) {
      if (c == jchar(*s)) return i;
    }
    i++;
  }
  return to;
}

// text[from .. to) without one pair of enclosing quotes.
java_lang_String* unquoted(java_lang_String* text, jint from, jint to) {
  // At least two characters are needed, so that a lone quote does not count as both ends. A quote
  // without its partner stays in the text.
  if (to - from >= 2 && isQuote(text->chars[from]) && text->chars[to - 1] == text->chars[from]) {
    from++;
    to--;
  }
  return text->substring(from, to);
}

[[noreturn]] void layoutError(java_lang_String* message) {
  jThrow(jnew<java_lang_IllegalArgumentException>(message));
}

}  // namespace

// ---------------------------------------------------------------------------
// Views

gui_GadgetParameters::gui_GadgetParameters(rt_Parameters* base)
    : base(base),
      keyPrefix(jnew<gui_PrefixName>()),
      levels(jNewArray<util_AsynHashtable*>(maxLevels + 1)),
      scratchPrefix(jnew<gui_PrefixName>()),
      level(0),
      parent(nullptr),
      macroDepth(0),
      macroCalls(0) {}

// Makes a snapshot of the section state. It has its own prefix and its own array of levels, so
// entering and leaving in one view does not move the other, while the tables themselves are
// shared. The parent is not taken over; the caller sets it.
gui_GadgetParameters::gui_GadgetParameters(gui_GadgetParameters* other)
    : base(other->base),
      keyPrefix(other->keyPrefix->copy()),
      levels(jNewArray<util_AsynHashtable*>(maxLevels + 1)),
      scratchPrefix(jnew<gui_PrefixName>()),
      level(other->level),
      parent(nullptr),
      macroDepth(0),
      macroCalls(0) {
  for (jint l = 1; l <= other->level; l++) levels->data[l] = other->levels->data[l];
}

// A view is read-only; values come from the base and from init strings.
void gui_GadgetParameters::set(java_lang_String*, java_lang_String*) {
  jThrow(jnew<java_lang_AbstractMethodError>());
}

java_lang_String* gui_GadgetParameters::resolveReference(rt_Parameters* params, java_lang_String* key) {
  java_lang_String* value = params->get(key);
  // A cycle of references would never end; a chain this long is one.
  for (jint hops = 0; !isEmpty(value) && value->chars[0] == '~'; hops++) {
    if (hops >= 64) layoutError("reference cycle"_j);
    value = params->get(value);
  }
  return value;
}

// ---------------------------------------------------------------------------
// Lookup

java_lang_String* gui_GadgetParameters::get(java_lang_String* key) {
  if (key->count > 0 && key->chars[0] == '~') {
    // Both forms bypass the sections: "~x" is asked of the base as it stands, "~~x" as "x".
    bool global = key->count > 1 && key->chars[1] == '~';
    return base->get(global ? key->substring(2) : key);
  }
  // A parameter written out in full wins over the same key in an init string, and the parent is
  // asked only when both have nothing.
  java_lang_String* value = base->get(keyPrefix->keyString(0, key));
  if (value != nullptr) return value;
  value = lookUpInSections(key);
  if (value != nullptr) return value;
  return parent == nullptr ? nullptr : parent->get(key);
}

// An outer section's init string may set keys of the sections inside it, so
// each table is asked for the key relative to its own section.
java_lang_String* gui_GadgetParameters::lookUpInSections(java_lang_String* key) {
  // Innermost first, so an inner section overrides what an outer one says about it. With section a
  // entered and then b, the table of b is asked for w and the table of a for w within b.
  for (jint l = level; l >= 1; l--) {
    util_AsynHashtable* table = tableAt(l);
    if (table == nullptr) continue;
    auto* value = static_cast<java_lang_String*>(table->get(keyPrefix->withKey(l, key)));
    if (value != nullptr) return value;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Sections

void gui_GadgetParameters::enterSection(java_lang_String* name) {
  // The parent views move along, so that a fallback lookup asks for the same section there.
  // leaveSection() undoes both.
  enterDetached(name);
  if (parent != nullptr) parent->enterSection(name);
}

void gui_GadgetParameters::enterDetached(java_lang_String* name) {
  if (level >= maxLevels) layoutError("sections nest too deeply"_j);
  // The init string is the value of the section's own name in the enclosing section, so it must be
  // fetched before the name joins the prefix. Only the base is asked for it.
  java_lang_String* initString = base->get(keyPrefix->keyString(0, name));
  level++;
  if (!isEmpty(initString)) {
    if (tableAt(level) == nullptr) levels->data[level] = jnew<util_AsynHashtable>(63);
    // Stored keys are relative to the section being entered, so the scratch prefix starts empty.
    // The budget of macro calls starts afresh for each init string.
    scratchPrefix->clear();
    macroCalls = 0;
    parseInitString(initString, tableAt(level), nullptr);
  }
  keyPrefix->pushSegment(name);
}

void gui_GadgetParameters::leaveSection() {
  leaveDetached();
  if (parent != nullptr) parent->leaveSection();
}

void gui_GadgetParameters::leaveDetached() {
  if (level == 0) layoutError("no section to leave"_j);
  // Dropping the table keeps these values out of the next section entered at the same depth.
  levels->data[level] = nullptr;
  level--;
  keyPrefix->popSegment();
}

// Enters name in every view of the parent chain and puts a snapshot of its former state behind
// each one. A chain of this and P becomes this in name, this as it was, P in name, P as it was, so
// a key missing from the section falls back to the surroundings before P is asked.
void gui_GadgetParameters::pushSectionChain(java_lang_String* name) {
  gui_GadgetParameters* view = this;
  while (view != nullptr) {
    gui_GadgetParameters* oldParent = view->parent;
    auto* asItWas = jnew<gui_GadgetParameters>(view);
    asItWas->parent = oldParent;
    view->parent = nullptr;
    view->enterDetached(name);
    view->parent = asItWas;
    view = oldParent;
  }
}

// Exchanges the section laid on by pushSectionChain() for another without new snapshots. The views
// that entered it are every second one in the chain, hence the double step; the snapshots between
// them stay untouched.
void gui_GadgetParameters::switchSection(java_lang_String* name) {
  for (gui_GadgetParameters* view = this; view != nullptr;) {
    view->leaveDetached();
    view->enterDetached(name);
    view = view->parent == nullptr ? nullptr : view->parent->parent;
  }
}

// Undoes pushSectionChain(): each view leaves the section, and its snapshot is unlinked so that
// the former parent follows directly again.
void gui_GadgetParameters::popSectionChain() {
  gui_GadgetParameters* view = this;
  while (view != nullptr) {
    gui_GadgetParameters* asItWas = view->parent;
    view->leaveDetached();
    view->parent = asItWas == nullptr ? nullptr : asItWas->parent;
    view = view->parent;
  }
}

// ---------------------------------------------------------------------------
// Init strings

void gui_GadgetParameters::parseInitString(java_lang_String* text, util_AsynHashtable* table,
                                           gui_InitStringArgs* args) {
  // Nesting items may leave only the levels this string entered.
  jint floor = scratchPrefix->levelCount;
  jint from = 0;
  // The comparison includes the end, so a text ending in ';' yields one last empty item, which
  // parseItem() ignores.
  while (from <= text->count) {
    jint to = findOutsideQuotes(text, from, text->count, ";");
    parseItem(text, from, to, floor, table, args);
    from = to + 1;
  }
}

// The first ':' or '~' outside quotes decides the form: "name:value" stores, "name~macro" calls, a
// trailing '.' changes the nesting, and a bare name takes the next macro argument. In
// "w:10;box.;h:5" w is stored at the current level, box is entered, and h is stored under box.
void gui_GadgetParameters::parseItem(java_lang_String* text, jint from, jint to, jint floor,
                                     util_AsynHashtable* table, gui_InitStringArgs* args) {
  if (from >= to) return;
  jint nameEnd = findOutsideQuotes(text, from, to, ":~");
  java_lang_String* name = unquoted(text, from, nameEnd);
  if (nameEnd < to && text->chars[nameEnd] == ':') {
    store(table, name, resolveValue(text->substring(nameEnd + 1, to)));
  } else if (nameEnd < to) {
    callMacro(name, text, nameEnd + 1, to, table, args);
  } else if (text->chars[to - 1] == '.') {
    enterNesting(text, from, to, floor);
  } else if (args != nullptr) {
    java_lang_String* value = args->next();
    // An empty or missing argument stores nothing, so lookup can still find the key elsewhere.
    if (!isEmpty(value)) store(table, name, resolveValue(value));
  }
}

// from is the position after name's '~'.
void gui_GadgetParameters::callMacro(java_lang_String* name, java_lang_String* text, jint from, jint to,
                                     util_AsynHashtable* table, gui_InitStringArgs* args) {
  // In "b~m:5" the name is b, the macro is read from the global key "~m" and 5 is its argument
  // text. "b~~m" reads the key "m" instead.
  jint refEnd = findOutsideQuotes(text, from, to, ":");
  bool global = from < refEnd && text->chars[from] == '~';
  java_lang_String* ref = text->substring(global ? from + 1 : from, refEnd);
  if (!global) ref = jnew<java_lang_StringBuffer>()->append(jchar('~'))->append(ref)->toString();
  java_lang_String* macro = base->get(ref);
  // A missing or empty macro is skipped without an error.
  if (isEmpty(macro)) return;
  // A call without arguments of its own passes the caller's on. Otherwise the new arguments are
  // built with the caller's at hand.
  gui_InitStringArgs* macroArgs = args;
  if (refEnd < to) macroArgs = jnew<gui_InitStringArgs>(base, text->substring(refEnd + 1, to), args);
  // The depth limit stops a macro that calls itself. The limit on the total is needed too, since
  // macros that each call two others double the work at every level while staying shallow.
  if (macroDepth >= maxMacroDepth) layoutError("macros nest too deeply"_j);
  if (++macroCalls > maxMacroCalls) layoutError("too many macro calls"_j);
  // Taken before the name is pushed, so the loop at the end removes the name along with any
  // nesting the macro left open. An empty name adds no level, and the macro's keys land beside the
  // caller's.
  jint savedLevels = scratchPrefix->levelCount;
  if (name->count > 0) scratchPrefix->pushSegment(name);
  macroDepth++;
  try {
    parseInitString(macro, table, macroArgs);
  } catch (java_lang_Throwable* t) {
    // The depth must be restored on failure as well, because enterDetached() resets the scratch
    // prefix and the call count but not this counter.
    macroDepth--;
    t->throwSelf();
  }
  macroDepth--;
  while (scratchPrefix->levelCount > savedLevels) scratchPrefix->popSegment();
}

// Each leading '.' leaves one level, each dotted part of the rest enters one.
void gui_GadgetParameters::enterNesting(java_lang_String* text, jint from, jint to, jint floor) {
  jint i = from;
  for (; i < to && text->chars[i] == '.'; i++) {
    // The floor keeps a macro from leaving levels that its caller entered.
    if (scratchPrefix->levelCount <= floor) layoutError("nesting left more levels than it entered"_j);
    scratchPrefix->popSegment();
  }
  while (i < to) {
    jint dot = text->indexOf('.', i);
    // A dot beyond the end belongs to a later item. For "..x.y." two levels are left, then x and y
    // are entered.
    if (dot < 0 || dot > to) dot = to;
    scratchPrefix->pushSegment(text, i, dot);
    i = dot + 1;
  }
}

void gui_GadgetParameters::store(util_AsynHashtable* table, java_lang_String* name, java_lang_String* value) {
  // Prefixes the name with all the scratch levels, which gives the key relative to the section
  // whose table is being filled.
  util_CharBuffer* key = scratchPrefix->withKey(0, name);
  table->put(jnew<util_CharBuffer>(key->value, key->offset, key->count), value);
}

// "~x" is the global key "~x", "~~x" the key x. A list whose first element is
// a missing reference is kept as written.
java_lang_String* gui_GadgetParameters::resolveValue(java_lang_String* value) {
  if (value->count == 0 || value->chars[0] != '~') return value;
  bool global = value->count > 1 && value->chars[1] == '~';
  java_lang_String* found = base->get(global ? value->substring(2) : value);
  // Only one reference is followed here; the value found may itself start with '~', and
  // resolveReference() follows such chains.
  if (found != nullptr) return found;
  // A missing single reference becomes an empty text rather than null. It is stored like any
  // value, and get() then returns it without asking the outer sections or the parent.
  return value->indexOf(',', 1) > 0 ? value : ""_j;
}
