// Text fields: filters and capacity for typed and pasted text, caret keys
// and word jumps, right-to-left fields, reports, scrolling, passwords.
#include <gtest/gtest.h>

#include "gui/GC.h"
#include "gui/GadgetDialog.h"
#include "gui/control/Input.h"
#include "gui/control/Password.h"
#include "tests/gui/ControlTestSupport.h"

using namespace gadget_test;
using namespace control_test;

namespace {

// Starts with a semicolon and ends with the newline, so it has to close each field's line in the
// layout.
const char* const fieldStyle = ";font.name:Arial;font.size:12;color:ffffff;cursor.color:ffffff\n";

// The field in sets no max, so it has the default capacity, which the first test finds to be 10.
// The ENTER hot key on ok lets a test see whether the key got past the focused field.
test_Component* loadInputs() {
  return loadLayout(rootSection() + ".ctls=main=1\n" +
                    "main=class:RDIALOG;l:<0;r:+600;t:<0;b:+400\n"
                    "main.ctls=in=2,digits=3,rl=4,pw=5,narrow=6,ok=7\n"
                    "main.in=class:INPUT;l:<10;r:+200;t:<10;b:+20" + fieldStyle +
                    "main.digits=class:INPUT;l:<10;r:+200;t:<40;b:+20;incl:0123456789" + fieldStyle +
                    "main.rl=class:INPUT;l:<10;r:+200;t:<70;b:+20;rtl:1;max:20" + fieldStyle +
                    "main.pw=class:PASSWORD;l:<10;r:+200;t:<100;b:+20" + fieldStyle +
                    "main.narrow=class:INPUT;l:<10;r:+40;t:<130;b:+20;max:40" + fieldStyle +
                    "main.ok=class:BUTTON;l:<300;r:+50;t:<10;b:+20;hotkey:ENTER\n");
}

gui_control_Input* field(test_Component* c, jint id) {
  return static_cast<gui_control_Input*>(
      static_cast<gui_GadgetContainer*>(c->root->findChildById(1))->findChildById(id));
}

// Sends only the character event, 400, with key code 0, and hands it straight to the field instead
// of going through the component.
void type(gui_control_Input* in, const std::string& s, jint modifiers = 0) {
  for (char ch : s) in->keyEvent(400, modifiers, 0, jchar(ch));
}

// Sends a key code without a character, so caret handling is exercised and not the text filters.
void press(gui_control_Input* in, jint keyCode, jint modifiers = 0) {
  in->keyEvent(401, modifiers, keyCode, 0);
  in->keyEvent(402, modifiers, keyCode, 0);
}

std::string textOf(gui_control_Input* in) { return ansi(in->getText()); }

using Lines = std::vector<std::string>;

}  // namespace

TEST(InputTest, TypedAndPastedTextPassTheSameFilters) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 2);
    type(in, "abcdefghijk");
    EXPECT_EQ(textOf(in), "abcdefghij");
    in->command(gui_Gadget::CMD_CLEAR, 0, nullptr);
    // A paste that is too long is cut, not refused: the first 10 of 13 characters stay.
    in->pasteText("0123456789xyz"_j);
    EXPECT_EQ(textOf(in), "0123456789");
    gui_control_Input* digits = field(c, 3);
    type(digits, "1a2");
    // The letters are dropped one by one and the rest goes on at the caret, 12 followed by 34.
    digits->pasteText("b3c4"_j);
    EXPECT_EQ(textOf(digits), "1234");
    // Ctrl held types nothing.
    type(digits, "5", gui_control_Input::CTRL);
    EXPECT_EQ(textOf(digits), "1234");
  });
}

TEST(InputTest, PastedControlCharactersNeitherSubmitNorMoveTheFocus) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 2);
    in->takeFocus();
    ASSERT_TRUE(in->focused);
    in->pasteText("ab\ncd\tef\r"_j);
    EXPECT_EQ(textOf(in), "abcdef");
    EXPECT_TRUE(in->focused);
    EXPECT_EQ(commandsTo("main"), Lines{});
    // Typed, they do act.
    in->keyEvent(400, 0, 0, 10);
    // The report is the field's id 2 and the value 1. Blank text gives -1 instead, as the Enter
    // test shows.
    EXPECT_EQ(commandsTo("main"), (Lines{"2 1"}));
    in->keyEvent(400, 0, 0, 9);
    EXPECT_FALSE(in->focused);
  });
}

TEST(InputTest, CtrlArrowsJumpByWordsAndRightToLeftSwapsTheArrows) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 2);
    // Setting a text leaves the caret at its end, 7. The word "cdef" spans 3 to 7, so from 5
    // inside it the first jump stops at 3, the word's start, and the next at 0.
    in->command(gui_Gadget::CMD_SET_TEXT, 0, "ab cdef"_j);
    EXPECT_EQ(in->inputText->caret, 7);
    press(in, 37);
    press(in, 37);
    EXPECT_EQ(in->inputText->caret, 5);
    press(in, 37, gui_control_Input::CTRL);
    EXPECT_EQ(in->inputText->caret, 3);
    press(in, 37, gui_control_Input::CTRL);
    EXPECT_EQ(in->inputText->caret, 0);
    press(in, 39, gui_control_Input::CTRL);
    EXPECT_EQ(in->inputText->caret, 3);
    press(in, 35);
    EXPECT_EQ(in->inputText->caret, 7);
    gui_control_Input* rtl = field(c, 4);
    rtl->command(gui_Gadget::CMD_SET_TEXT, 0, "abc"_j);
    press(rtl, 36);  // Home is the end in a right-to-left field
    EXPECT_EQ(rtl->inputText->caret, 3);
    press(rtl, 39);
    EXPECT_EQ(rtl->inputText->caret, 2);
    press(rtl, 37);
    EXPECT_EQ(rtl->inputText->caret, 3);
  });
}

TEST(InputTest, EnterReportsOnlyUnmodifiedAndAlwaysReachesTheHotKeys) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 2);
    in->takeFocus();
    // Blank text on purpose: it makes the field report -1 where other text gives 1.
    type(in, "  ");
    // These events go through the component, so both the focused field and the button's hot key
    // can take them. With Shift only the button reports.
    key(c, 401, gui_control_Input::SHIFT, 10, 10);
    key(c, 400, gui_control_Input::SHIFT, 0, 10);
    key(c, 402, gui_control_Input::SHIFT, 10, 10);
    EXPECT_EQ(commandsTo("main"), (Lines{"7 1"}));
    clearLogs();
    key(c, 401, 0, 10, 10);
    key(c, 400, 0, 0, 10);
    key(c, 402, 0, 10, 10);
    EXPECT_EQ(commandsTo("main"), (Lines{"7 1", "2 -1"}));
    // The blanks come back untrimmed, and the button, which is no input, gives null.
    EXPECT_EQ(ansi(static_cast<gui_GadgetDialog*>(c->root->findChildById(1))->getInputText(2)), "  ");
    EXPECT_EQ(static_cast<gui_GadgetDialog*>(c->root->findChildById(1))->getInputText(7), nullptr);
  });
}

TEST(InputTest, EscapeClearsAndTellsTheParentWhenAsked) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 2);
    type(in, "ab");
    // From here on changes are reported: 0 when Escape empties the text and 1 when typing fills it
    // again. The "ab" typed before left no report.
    in->command(gui_Gadget::CMD_SET_VALUE, -1, nullptr);
    in->keyEvent(400, 0, 0, 27);
    EXPECT_EQ(textOf(in), "");
    type(in, "x");
    EXPECT_EQ(commandsTo("main"), (Lines{"2 0", "2 1"}));
  });
}

TEST(InputTest, AWideTextEndsOnePixelBeforeTheInnerEdge) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    gui_control_Input* in = field(c, 6);
    in->command(gui_Gadget::CMD_SET_TEXT, 0, "a rather long line of text"_j);
    auto* gc = jnew<gui_GC>(600, 400);
    in->paint(gc);
    jint w = in->inputText->width(in->inputText->font);
    // Guards the check below: a text that fits would not need to scroll.
    ASSERT_GT(w, in->inner->x2 - in->inner->x1);
    // Say the inner edge is 50 and the text 130 wide: the label then starts at -81, left of the
    // field, and its end lies at 49.
    EXPECT_EQ(in->label->x1 + w, in->inner->x2 - 1);
    // With the caret at the start the text's start shows.
    press(in, 36);
    in->paint(gc);
    EXPECT_EQ(in->label->x1, in->inner->x1);
  });
}

TEST(InputTest, APasswordMasksAndTakesEveryCharacter) {
  withThrowablesReported([] {
    test_Component* c = loadInputs();
    auto* pw = static_cast<gui_control_Password*>(field(c, 5));
    type(pw, "s3cr");
    // A character beyond the font's glyphs is still taken.
    jcharArray* chars = jNewArray<jchar>(2);
    chars->data[0] = 0x4E2D;
    chars->data[1] = 't';
    pw->pasteText(jnew<java_lang_String>(chars, 0, 2));
    EXPECT_EQ(pw->inputText->length, 6);
    jint width = pw->inputText->width(pw->inputText->font);
    jint mask = static_cast<gui_control_Password_PasswordText*>(pw->inputText)->maskWidth;
    // With a mask width of 0 the next check could pass without proving anything.
    ASSERT_GT(mask, 0);
    EXPECT_EQ(width, 6 * mask);
    // One pixel into the third mask still means caret 2, and an x far past the end stops at the
    // length, 6.
    pw->inputText->setCaretFromX(2 * mask + 1);
    EXPECT_EQ(pw->inputText->caret, 2);
    pw->inputText->setCaretFromX(100 * mask);
    EXPECT_EQ(pw->inputText->caret, 6);
  });
}
