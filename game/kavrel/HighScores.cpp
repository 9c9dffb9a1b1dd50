/*
 * Loads the table in the constructor's body, where readEntry and getVersion already resolve to
 * this class, so its rows are kavrel_HighScore records.
 */
#include "game/kavrel/HighScores.h"

#include "game/kavrel/HighScore.h"

J_DEFINE_CLASS(kavrel_HighScores, sp_HighScores, nullptr)

kavrel_HighScores::kavrel_HighScores(gui_GadgetDialog* dialog, jint listId, rt_DataDir* dataDir)
    : sp_HighScores("HighScores"_j, dialog, listId, tableSize, dataDir) {
  loadFile();
}

sp_HighScore* kavrel_HighScores::readEntry(java_io_DataInputStream* in) { return jnew<kavrel_HighScore>(in); }
