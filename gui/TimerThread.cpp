#include "gui/TimerThread.h"

#include "gui/GadgetEnvironment.h"
#include "gui/Timer.h"
#include "lib/java/lang/System.h"

J_DEFINE_CLASS(gui_TimerThread, java_lang_Object, nullptr)

void gui_TimerThread::insert(gui_Timer* t) {
  gui_Timer** link = &head;
  while (*link != nullptr && timeDifference((*link)->due, t->due) < 0) link = &(*link)->next;
  t->next = *link;
  *link = t;
}

void gui_TimerThread::remove(gui_Timer* t) {
  for (gui_Timer** link = &head; *link != nullptr; link = &(*link)->next) {
    if (*link == t) {
      *link = t->next;
      t->next = nullptr;
      return;
    }
  }
}

void gui_TimerThread::runDue() {
  jint current = now();
  while (head != nullptr && timeDifference(head->due, current) <= 0) {
    gui_Timer* t = head;
    head = t->next;
    t->next = nullptr;
    t->fire();
  }
}

jint gui_TimerThread::now() { return jint(java_lang_System::currentTimeMillis()); }

// Without an environment (a queue on its own) the failure goes to standard
// error like an uncaught throwable.
void gui_TimerThread::logTickError(java_lang_Throwable* error) {
  if (environment != nullptr)
    environment->logError(error, "tick"_j);
  else
    error->printStackTrace();
}
