// The profile record: a name, the profile's id (1 and up) and the scramble
// seeds of its saved-game file and of that file's backup copy.
#pragma once
#include "lib/util/Sortable.h"

class gui_GadgetDialog;
class util_AsynVector;

class sp_User : public java_lang_Object, public util_Sortable {
  J_CLASS(sp_User)
  J_IMPLEMENTS()

public:
  // Orders records by id; the records of a list are sorted with mode -1.
  static constexpr jint byId = -1;

  explicit sp_User(java_lang_String* name) : name(name) {}

  J_CAST_TO_INTERFACE(java_lang_Object, util_Sortable)
  java_lang_String* toString() override { return name; }
  jboolean compare(util_Sortable* other, jint mode) override;

  // Clears the list gadget listId of dialog and fills it with the records
  // of rows, selecting the row selected (none when negative). Nothing
  // without a dialog or a list.
  static void fillList(gui_GadgetDialog* dialog, jint listId, util_AsynVector* rows, jint selected);

  java_lang_String* name;
  jint id = 0;
  jint seed = -1;  // -1: no saved-game file of this record yet
  // The seed of the saved game's backup copy; -1 when none is known.
  jint backupSeed = -1;
};
