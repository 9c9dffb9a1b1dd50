// A slider between two arrow buttons that step it by its unit. The slider's
// keys are read at the scroll bar's own level; the parts' sections ("sl",
// "up", "dn") place them.
#pragma once
#include "gui/CompositeGadget.h"

class gui_control_Action;
class gui_control_Slider;

class gui_control_Scrollbar : public gui_CompositeGadget {
  J_CLASS(gui_control_Scrollbar)

public:
  using gui_CompositeGadget::gui_CompositeGadget;

  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void createChildren(gui_GadgetParameters* params) override;

  // Lays the slider out; the arrows work exactly when there is a thumb,
  // which is what it answers.
  jboolean setRange(jint position, jint visible, jint total);

  gui_control_Slider* slider = nullptr;
  gui_control_Action* up = nullptr;
  gui_control_Action* down = nullptr;

private:
  void addPart(gui_Gadget* part, gui_GadgetParameters* params, jint x1, jint y1, jint x2, jint y2);
  void enableArrows();
};
