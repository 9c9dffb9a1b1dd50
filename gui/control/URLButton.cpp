/*
 * Opens a document through the loader peer when the button fires, using either one link or a list
 * indexed by the button's state. configure and command pass text to setLinks, which fills link or
 * links. setState then picks the current entry through selectLink, which also enables or disables
 * the button. fire looks just at link, so that field must follow changes of list and state.
 */
#include "gui/control/URLButton.h"

#include "gui/GadgetComponent.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/URL.h"
#include "lib/java/lang/Boolean.h"
#include "lib/util/AsynVector.h"
#include "platform/loader/LoaderPeer.h"

J_DEFINE_CLASS(gui_control_URLButton, gui_control_Button, nullptr)
J_DEFINE_ARRAY(A_gui_URL, gui_URL*, &gui_URL::classRecord)

// A reference chain that never ends (a "~" value naming itself) is a
// broken layout: the button is reported and left without that value.
static java_lang_String* resolveLinkKey(gui_control_URLButton* button, gui_GadgetParameters* params,
                                        java_lang_String* key) {
  try {
    return gui_GadgetParameters::resolveReference(params, key);
  } catch (java_lang_RuntimeException* error) {
    button->logError(key, error);
    return nullptr;
  }
}

void gui_control_URLButton::configure(gui_GadgetParameters* params) {
  gui_control_Button::configure(params);
  target = resolveLinkKey(this, params, "target"_j);
  // The separator must be known before setLinks runs, because setLinks tests it to choose between
  // one link and a list. setState comes last so that the starting state can pick its entry.
  java_lang_String* sep = params->get("url.sep"_j);
  if (sep != nullptr && sep->count > 0) separator = sep->chars[0];
  java_lang_String* url = resolveLinkKey(this, params, "url"_j);
  if (url != nullptr) setLinks(url);
  setState(defaultValue);
}

// With separator '|' the text "a|b|c" gives entries for states 0, 1 and 2, and "a||c" keeps an
// empty middle piece so that later states keep their places. Text without the separator becomes
// one link that state changes leave alone.
void gui_control_URLButton::setLinks(java_lang_String* spec) {
  links = nullptr;
  link = nullptr;
  if (spec != nullptr && separator != 0 && spec->indexOf(separator) >= 0) {
    auto* parts = jnew<util_AsynVector>(4, 0);
    jint from = 0;
    for (;;) {
      jint at = spec->indexOf(separator, from);
      parts->addElement(spec->substring(from, at < 0 ? spec->count : at));
      if (at < 0) break;
      from = at + 1;
    }
    links = jNewArray<gui_URL*>(parts->elementCount);
    for (jint i = 0; i < links->length; i++)
      links->data[i] = environment->parseURL(static_cast<java_lang_String*>(parts->elementAt(i)));
    selectLink(state);
    return;
  }
  link = environment->parseURL(spec);
  setEnabled(link != nullptr);
}

void gui_control_URLButton::selectLink(jint index) {
  // A state outside the list has no link, so the button is disabled instead of keeping the
  // previous link.
  link = index >= 0 && index < links->length ? links->data[index] : nullptr;
  setEnabled(link != nullptr);
}

void gui_control_URLButton::setState(jint newState) {
  if (links != nullptr) selectLink(newState);
  gui_control_Button::setState(newState);
}

void gui_control_URLButton::fire() {
  gui_URL* opened = link;
  if (opened != nullptr && !opened->blocked) {
    // The button's own target, when not empty, wins over the one in the link.
    java_lang_String* where = target != nullptr && target->count > 0 ? target : opened->target;
    environment->component->peer->showDocument(opened->url, where);
  }
  if (notify || opened == nullptr) gui_control_Button::fire();
}

void gui_control_URLButton::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  if (eventId == MOUSE_ENTERED) setCursor(CURSOR_HAND);
  if (eventId == MOUSE_EXITED) setCursor(0);
  gui_control_Button::mouseEvent(eventId, modifiers, x, y);
}

void gui_control_URLButton::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE && value == -1 && obj != nullptr && jInstanceOf(obj, &java_lang_Boolean::classRecord)) {
    notify = static_cast<java_lang_Boolean*>(obj)->value;
    return;
  }
  if (code == CMD_SET_VALUE && value == 0 && obj != nullptr && jInstanceOf(obj, &gui_URL::classRecord)) {
    // Dropping the list makes this link hold whatever the state, since setState then leaves link
    // alone.
    links = nullptr;
    link = static_cast<gui_URL*>(obj);
    setEnabled(true);
    return;
  }
  if (code == CMD_SET_VALUE && value == 0 && obj != nullptr && jInstanceOf(obj, &java_lang_String::classRecord)) {
    setLinks(static_cast<java_lang_String*>(obj));
    return;
  }
  gui_control_Button::command(code, value, obj);
}
