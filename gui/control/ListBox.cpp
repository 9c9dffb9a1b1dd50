/*
 * Keeps a vector of items and shows a window of it in a fixed set of row gadgets. Scrolling does
 * not create rows: takePosition() turns the scrollbar's position into the index of the first shown
 * item, and refreshRows() fills the rows from there. Changes to the number of items go through
 * updateRange(), which gives the scrollbar its new range and then refreshes. The selection is an
 * index, not an item, so code that inserts, removes or sorts has to correct it.
 */
#include "gui/control/ListBox.h"

#include <algorithm>

#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/InitStringList.h"
#include "gui/VariableParameters.h"
#include "gui/control/List.h"
#include "gui/control/ListElement.h"
#include "gui/control/Scrollbar.h"
#include "gui/control/Slider.h"
#include "lib/util/AsynVector.h"
#include "lib/util/Sortable.h"

J_DEFINE_CLASS(gui_control_ListBox, gui_GadgetContainer, nullptr)

gui_control_ListBox::gui_control_ListBox(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetContainer(environment, id, name), items(jnew<util_AsynVector>(10, 0)) {}

void gui_control_ListBox::createChildren(gui_GadgetParameters* params) {
  createChildrenFrom(params, params->get("ctls"_j));
  list = jnew<gui_control_List>(environment, 0, "list"_j);
  params->enterSection(list->name);
  addChild(list, params);
  params->leaveSection();
  scrollbar = jnew<gui_control_Scrollbar>(environment, PART_LIST_SCROLLBAR, "sb"_j);
  params->enterSection(scrollbar->name);
  addChild(scrollbar, params);
  // Read while the scrollbar's section is still entered, as the key belongs there.
  hide = params->getBoolean("hide"_j, false);
  params->leaveSection();
  createChildrenFrom(params, params->get("xctls"_j));
  // Comes after the list and scrollbar exist, since updateRange() does nothing without them.
  addLayoutItems(params->get("items"_j));
  updateRange();
}

// "items": texts the layout gives the list (a gallery, fixed choices).
void gui_control_ListBox::addLayoutItems(java_lang_String* list) {
  if (list == nullptr) return;
  auto* names = jnew<gui_InitStringList>(environment->parameters, list);
  while (names->hasMore()) {
    java_lang_String* item = names->next();
    if (item != nullptr) addItem(item);
  }
}

// ---- items ---------------------------------------------------------------------------

jint gui_control_ListBox::itemCount() { return items->elementCount; }

java_lang_Object* gui_control_ListBox::itemAt(jint index) {
  return index >= 0 && index < items->elementCount ? items->elementAt(index) : nullptr;
}

// Items that cannot be compared are appended.
static util_Sortable* sortableOf(java_lang_Object* item) {
  if (item == nullptr) return nullptr;
  try {
    return jCastToInterface<util_Sortable>(item);
  } catch (java_lang_ClassCastException*) {
    return nullptr;
  }
}

// While this holds, addItem() does not scroll to new items, so they cannot pull the slider away
// from the user.
jboolean gui_control_ListBox::userDragsScrollbar() { return captured && hoverChild == scrollbar; }

void gui_control_ListBox::addItem(java_lang_Object* item) {
  jint at = items->elementCount;
  util_Sortable* sortable = sortMode != 0 ? sortableOf(item) : nullptr;
  if (sortable != nullptr) {
    at = items->findInsertIndex(sortable, sortMode, 0, items->elementCount - 1);
    items->insertElementAt(item, at);
    // An insertion at or before the selection pushes the selected item down: with 3 selected,
    // inserting at 2 makes it 4.
    if (selected >= 0 && at <= selected) selected++;
  } else {
    items->addElement(item);
  }
  // The scrollbar must know the new total before makeVisible() asks it to scroll to an item that
  // has just been added at the end.
  updateRange();
  if (list != nullptr && list->follow && !userDragsScrollbar()) makeVisible(at);
}

void gui_control_ListBox::removeAt(jint index) {
  if (index < 0 || index >= items->elementCount) return;
  items->removeElementAt(index);
  // Removing the selected item leaves nothing selected and reports -1 in notice mode 0. Removing
  // an earlier one only shifts the index and reports nothing.
  if (index == selected) {
    selected = -1;
    if (noticeMode == 0) notifyParent(-1, nullptr);
  } else if (index < selected) {
    selected--;
  }
  updateRange();
}

// Drops the selection without a report, unlike removing the selected item.
void gui_control_ListBox::clear() {
  items->removeAllElements();
  selected = -1;
  updateRange();
}

// The vector grows with empty items up to index.
void gui_control_ListBox::setItem(jint index, java_lang_Object* item) {
  if (index < 0) return;
  while (items->elementCount <= index) items->addElement(nullptr);
  items->setElementAt(item, index);
  updateRange();
}

void gui_control_ListBox::setSortMode(jint mode) {
  if (mode == sortMode) return;
  sortMode = mode;
  // Mode 0 leaves the present order alone; it only means that later items are appended.
  if (mode == 0) return;
  // Sorting moves items under the selected index, so the item itself is remembered and looked up
  // again afterwards.
  java_lang_Object* keep = selectedItem();
  items->sort(mode);
  if (keep != nullptr) selected = items->indexOf(keep);
  refreshRows();
}

void gui_control_ListBox::resort(java_lang_Object* item) {
  if (sortMode == 0 || items->indexOf(item) < 0) return;
  java_lang_Object* keep = selectedItem();
  items->resortElement(item, sortMode);
  if (keep != nullptr) selected = items->indexOf(keep);
  refreshRows();
}

// ---- selection -------------------------------------------------------------------------

gui_Gadget* gui_control_ListBox::rowOf(jint index) {
  if (list == nullptr || index < first) return nullptr;
  jint r = index - first;
  return r < list->rowCount() ? list->row(r) : nullptr;
}

void gui_control_ListBox::select(jint index, jboolean report) {
  // -1 means no selection, and an index past the end picks the last item. In an empty list both
  // bounds are -1, so the result is -1 too.
  index = std::clamp(index, -1, items->elementCount - 1);
  if (index == selected) return;
  gui_Gadget* old = rowOf(selected);
  if (old != nullptr && jInstanceOf(old, &gui_control_ListElement::classRecord))
    static_cast<gui_control_ListElement*>(old)->setSelected(false);
  // The old row is unmarked before this and the new one marked after it. rowOf() gives null for an
  // item scrolled out of view; refreshRows() marks that one when it comes into view.
  selected = index;
  gui_Gadget* now = rowOf(selected);
  if (now != nullptr && jInstanceOf(now, &gui_control_ListElement::classRecord))
    static_cast<gui_control_ListElement*>(now)->setSelected(true);
  if (report && noticeMode == 0) notifyParent(selected, selectedItem());
}

// A row's value 0 selects, and any other value activates the item already selected. Notice mode 0
// reports both, a positive mode only activations, a negative mode neither.
void gui_control_ListBox::rowCommand(jint row, jint value) {
  if (value == 0) {
    select(first + row, true);
  } else if (noticeMode >= 0) {
    notifyParent(ACTIVATED, selectedItem());
  }
}

// ---- scrolling ---------------------------------------------------------------------------

jint gui_control_ListBox::visibleRows() {
  if (list == nullptr) return 0;
  // The partial line is taken off as one row, so that makeVisible() brings an item fully into
  // view.
  return list->rowCount() - (list->partial ? 1 : 0);
}

jint gui_control_ListBox::scrollPosition() { return scrollbar != nullptr ? scrollbar->slider->position : 0; }

void gui_control_ListBox::refreshRows() {
  if (list == nullptr) return;
  for (jint r = 0; r < list->rowCount(); r++) {
    gui_Gadget* g = list->row(r);
    jint index = first + r;
    java_lang_Object* item = itemAt(index);
    if (!jInstanceOf(g, &gui_control_ListElement::classRecord)) continue;
    auto* row = static_cast<gui_control_ListElement*>(g);
    // Rows past the last item are given null, so they do not keep showing an old item.
    row->showItem(item);
    row->setSelected(item != nullptr && index == selected);
  }
}

void gui_control_ListBox::updateRange() {
  if (scrollbar == nullptr || list == nullptr) return;
  jint step = std::max(list->rowStep, 1);
  // Multiplied in 64 bits and capped: 100 million items of 30 pixels would be 3 billion, more than
  // a jint can hold.
  jint total = list->pixelScroll ? jint(std::min<int64_t>(int64_t(itemCount()) * step, INT32_MAX)) : itemCount();
  jint visible = list->pixelScroll ? list->rangeHeight : visibleRows();
  jboolean canScroll = scrollbar->setRange(scrollPosition(), visible, total);
  scrollbar->setVisible(canScroll || !hide);
  // The position is read again after setRange(). The refresh is forced because the items may have
  // changed even when the first index has not.
  takePosition(scrollPosition(), true);
}

void gui_control_ListBox::takePosition(jint p, jboolean refresh) {
  jint newFirst = p;
  if (list->pixelScroll) {
    jint step = std::max(list->rowStep, 1);
    newFirst = (p - list->rangeTop) / step;
    jint offset = (p - list->rangeTop) % step;
    if (offset != pixelOffset) {
      // Rows move only by the difference to the offset they already have. With rows of 20 and
      // rangeTop 0, position 50 gives first item 2 and offset 10, so the rows go up by 10;
      // position 55 then moves them 5 more.
      for (jint r = 0; r < list->rowCount(); r++) list->row(r)->moveBy(0, pixelOffset - offset);
      pixelOffset = offset;
      list->repaint();
    }
  }
  if (newFirst != first || refresh) {
    first = newFirst;
    refreshRows();
  }
}

void gui_control_ListBox::scrollTo(jint position) {
  scrollbar->command(CMD_SET_VALUE, position, nullptr);
  // Takes the position the scrollbar really holds, which need not be the one asked for.
  takePosition(scrollPosition(), false);
}

void gui_control_ListBox::makeVisible(jint i) {
  if (list == nullptr || i < 0) return;
  jint p = scrollPosition();
  // In row mode positions are item indexes. An item above the view becomes the first row, one
  // below it the last full row: with 5 rows, item 9 makes 5 the first. An item in view causes no
  // scrolling.
  if (!list->pixelScroll) {
    jint rows = visibleRows();
    if (i < first)
      scrollTo(i);
    else if (i >= first + rows)
      scrollTo(i - rows + 1);
    return;
  }
  // Pixel lists compare the row's edges in 64 bits. With rows of 20 and a range of 100, item 9
  // spans 180 to 200, so position 0 changes to 100.
  int64_t top = int64_t(i) * list->rowStep;
  if (top < p)
    scrollTo(jint(top));
  else if (top + list->rowStep > int64_t(p) + list->rangeHeight)
    scrollTo(jint(top + list->rowStep - list->rangeHeight));
}

void gui_control_ListBox::repaintItem(jint index) {
  gui_Gadget* row = rowOf(index);
  if (row != nullptr) row->repaint();
}

// ---- input ---------------------------------------------------------------------------------

// The wheel scrolls by a row (pixel lists: a row's height) a notch.
void gui_control_ListBox::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  if (eventId == MOUSE_WHEEL && scrollbar != nullptr && list != nullptr) {
    // The notches are in the upper 16 bits; the signed shift keeps their direction.
    jint notches = modifiers >> 16;
    jint step = list->pixelScroll ? std::max(list->rowStep, 1) : 1;
    int64_t target = int64_t(scrollPosition()) + int64_t(notches) * step;
    scrollbar->slider->setPosition(jint(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)), true);
    return;
  }
  gui_GadgetContainer::mouseEvent(eventId, modifiers, x, y);
}

void gui_control_ListBox::command(jint code, jint value, java_lang_Object* obj) {
  if (code == PART_LIST_SCROLLBAR) {
    takePosition(value, false);
    return;
  }
  if (code >= gui_control_List::FIRST_ROW && code < gui_control_List::FIRST_ROW + gui_control_List::maxRows) {
    rowCommand(code - gui_control_List::FIRST_ROW, value);
    return;
  }
  if (code >= 1 && code <= 0xFFFF) {
    // The code is the sort key and the value its direction: code 7 gives mode 7 for value 1, mode
    // 0 for value 0 and mode -7 for anything else.
    setSortMode(value == 1 ? code : value != 0 ? -code : 0);
    return;
  }
  switch (code) {
    case CMD_LIST_SORT:
      if (obj != nullptr)
        resort(obj);
      else
        setSortMode(value);
      return;
    case CMD_LIST_SELECT:
      // An object that is not in the list gives a negative index and so clears the selection.
      // Selecting by command sends no report to the parent.
      select(obj != nullptr ? items->indexOf(obj) : value, false);
      if (list != nullptr && list->follow) makeVisible(selected);
      return;
    case CMD_LIST_REMOVE:
      removeAt(obj != nullptr ? items->indexOf(obj) : value);
      return;
    case CMD_LIST_ADD:
      addItem(obj);
      return;
    case CMD_CLEAR:
      clear();
      return;
    case CMD_LIST_NOTIFY_MODE:
      noticeMode = value;
      return;
    case CMD_SET_VALUE:
      setItem(value, obj);
      return;
    // An object names the item to repaint; otherwise a value other than 0 is its index, and 0
    // stands for the whole box.
    case CMD_REPAINT:
      if (obj != nullptr)
        repaintItem(items->indexOf(obj));
      else if (value != 0)
        repaintItem(value);
      else
        gui_GadgetContainer::command(code, value, obj);
      return;
    case CMD_ENABLE:
    case CMD_DISABLE:
      // Goes to the rows' group only, so the scrollbar's state is not changed by it.
      if (list != nullptr) list->command(code, value, obj);
      return;
    // Here the value is the index plus one, which keeps 0 free for showing the box itself: value 5
    // scrolls to item 4.
    case CMD_SHOW:
      if (obj != nullptr)
        makeVisible(items->indexOf(obj));
      else if (value > 0)
        makeVisible(value - 1);
      else
        gui_GadgetContainer::command(code, value, obj);
      return;
    default:
      gui_GadgetContainer::command(code, value, obj);
  }
}
