// Synthetic input for driving the real program from a script: each call
// pushes one SDL event addressed to the program's window onto SDL's queue,
// so it takes the road a player's input takes (the window thread's
// translation, the main thread's event pump). Plain C++; any thread.
#pragma once

class OsTestInput {
public:
  // SDL's key names ("Left", "Return", "Space", "A", "F1", ...); false for
  // a name SDL does not know.
  static bool key(const char* name, bool down);
  // UTF-8 text as typed (at most 31 bytes per call).
  static void text(const char* utf8);
  // The pointer at a client position, with the left button held or not.
  static void mouseMove(int x, int y, bool leftHeld);
  static void mouseButton(int x, int y, bool down, bool left);
  // Notches away from the user when positive.
  static void wheel(int x, int y, int notches);
  // The window's close button.
  static void closeWindow();
  // Focus lost or gained, and minimised or restored.
  static void focus(bool gained);
  static void minimise(bool minimised);
  // Returns once everything pushed so far waits for the main thread's next
  // event pump (a frame of a fast run may be shorter than the translation).
  static void settle();
};
