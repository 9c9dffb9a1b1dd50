// The build's layout check: a layout that hosts the game must hold every
// dialog and list the shell addresses, and names what it lacks.
#include <gtest/gtest.h>

#include "game/kavrel/GameLayout.h"
#include "platform/Parameters.h"
#include "tests/game/kavrel/GameShellFixture.h"

using namespace shell_test;

namespace {

// The text is copied byte by byte into a Java array because parse takes bytes with an offset and a
// length. Each call returns a fresh layout, so no test sees keys from another text.
rt_FileParameters* parsed(const std::string& text) {
  auto* layout = jnew<rt_FileParameters>();
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  layout->parse(bytes, 0, bytes->length);
  return layout;
}

// The root section's name is put together the same way as in fullLayout, the class name of
// test_ShellApp followed by "gui". If the two differed, the check would look under a section that
// the text does not have.
std::vector<std::string> missing(const std::string& text) {
  java_lang_String* root = jnew<java_lang_StringBuffer>()->append(test_ShellApp::classRecord.getName())
                               ->append("gui"_j)->toString();
  jStringArray* parts = kavrel_GameLayout::missingParts(parsed(text), root);
  std::vector<std::string> out;
  for (jint i = 0; i < parts->length; i++) out.push_back(ansi(parts->data[i]));
  return out;
}

}  // namespace

TEST(GameLayoutTest, AWholeLayoutPassesAndTheStartDialogIsOptional) {
  EXPECT_TRUE(kavrel_GameLayout::hostsGame(parsed(fullLayout())->keys()));
  EXPECT_EQ(missing(fullLayout()), std::vector<std::string>{});
  EXPECT_EQ(missing(fullLayout({197})), std::vector<std::string>{});
}

TEST(GameLayoutTest, MissingDialogsAndListsAreNamed) {
  EXPECT_EQ(missing(fullLayout({142, 149})),
            (std::vector<std::string>{"dialog 142 (in-game menu)", "dialog 149 (confirm)"}));
  std::string withoutList = fullLayout();
  // Only the list line goes; the scores dialog and the body of its gadget c100 stay in the text.
  // So a gadget counts as present only when its dialog's ctls names it.
  size_t at = withoutList.find("scores.ctls=c100=100\n");
  ASSERT_NE(at, std::string::npos);
  withoutList.erase(at, std::string("scores.ctls=c100=100\n").size());
  EXPECT_EQ(missing(withoutList), std::vector<std::string>{"gadget 100 of dialog 145 (high scores)"});
}

TEST(GameLayoutTest, ALayoutWithoutTheGameIsNotTheShellsConcern) {
  EXPECT_FALSE(kavrel_GameLayout::hostsGame(parsed("dlgui.ctls=title=1\ntitle.class=DIALOG\n")->keys()));
}
