// The services the shell offers to the gadget toolkit and the game.
#pragma once
#include "runtime/J.h"

class java_awt_Dimension;
class java_net_URL;
class rt_Parameters;

class rt_loader_LoaderPeer : public java_lang_Interface {
  J_RECORD(rt_loader_LoaderPeer)

public:
  // A URL parsed without a context.
  virtual java_net_URL* makeURL(java_lang_String* spec) = 0;
  virtual jboolean isActive() = 0;
  // Opens the link in the web browser; targets beginning "_popup" ask for
  // the program's own browser window.
  virtual void showDocument(java_net_URL* url, java_lang_String* target) = 0;
  // Writes the crash report "errorlog.txt"; error or context may be null.
  virtual void reportError(java_lang_Throwable* error, java_lang_String* context) = 0;
  // Always 800 by 600.
  virtual java_awt_Dimension* getSize() = 0;
  // The program takes no start parameters: an empty set.
  virtual rt_Parameters* getParameters() = 0;
};
