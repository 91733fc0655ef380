/*
 * Checks how the Gui keeps, shows and hides its labels, and how a label places and parses its
 * text. Each test builds its own GameHarness, adds labels through the Gui in its context and reads
 * the results back from the returned pointers. The Gui owns the labels, so those pointers are for
 * use only until removeItem takes the label out.
 */
#include <gtest/gtest.h>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"

namespace {
// Anchor 0 centres the text on the given x, 1 starts it there and 2 ends it there. With the
// default group, a label is not shown by a call for the menu group.
LabelDef labelDef(const std::string& text, unsigned anchor, uint32_t group = Defs::GS_NONE) {
    LabelDef def;
    def.text = text;
    def.anchor = anchor;
    def.group = group;
    return def;
}
}  // namespace

TEST(Gui, GroupsDecideWhatShowShows) {
    GameHarness game;
    Gui& gui = game.ctx().gui;
    Label* none = gui.addLabel(labelDef("none", 0), 10, 10);
    Label* always = gui.addLabel(labelDef("always", 0, Defs::GS_ALWAYS_SHOW), 10, 10);
    Label* menu = gui.addLabel(labelDef("menu", 0, Defs::GS_MENU), 10, 10);
    EXPECT_FALSE(always->visible);  // new items are hidden whatever their group
    gui.show(Defs::GS_MENU);
    EXPECT_EQ(game.ctx().gui.shownGroups(), Defs::GS_MENU);
    EXPECT_TRUE(always->visible);
    EXPECT_TRUE(menu->visible);
    EXPECT_FALSE(none->visible);
    gui.show(Defs::GS_GAME);
    EXPECT_FALSE(menu->visible);
    EXPECT_TRUE(always->visible);
    gui.show(0);
    EXPECT_TRUE(none->visible);
    // Group 0 is showing by now, yet a label added after the call stays hidden: show acts on the
    // items present when it runs.
    Label* late = gui.addLabel(labelDef("late", 0), 0, 0);
    EXPECT_FALSE(late->visible);
    for (Label* l : {none, always, menu, late}) gui.removeItem(l);
}

TEST(Gui, RemovingAnItemKeepsTheOthersInOrder) {
    GameHarness game;
    Gui& gui = game.ctx().gui;
    // Counted from here because the game may already have labels of its own.
    const size_t before = gui.labels().size();
    Label* a = gui.addLabel(labelDef("a", 0), 0, 0);
    Label* b = gui.addLabel(labelDef("b", 0), 0, 0);
    Label* c = gui.addLabel(labelDef("c", 0), 0, 0);
    a->show(true);
    gui.removeItem(a);
    ASSERT_EQ(gui.labels().size(), before + 2);
    // With the first of the three gone, the other two move down one place each.
    EXPECT_EQ(gui.labels()[before].get(), b);
    EXPECT_EQ(gui.labels()[before + 1].get(), c);
    gui.removeItem(nullptr);
    gui.removeItem(b);
    gui.removeItem(c);
}

TEST(Gui, ADefinitionChangedAfterwardsLeavesItsItemAlone) {
    GameHarness game;
    LabelDef def = labelDef("first", 0);
    def.color = 0xFF0000;
    Label* first = game.ctx().gui.addLabel(def, 0, 0);
    // The same definition is reused on purpose: a label that still read from it would turn green
    // and say "second".
    def.color = 0x00FF00;
    def.text = "second";
    Label* second = game.ctx().gui.addLabel(def, 0, 0);
    EXPECT_EQ(first->txt->textColor(), 0xFF0000u);
    EXPECT_EQ(first->txt->text(), "first");
    EXPECT_EQ(second->txt->textColor(), 0x00FF00u);
    game.ctx().gui.removeItem(first);
    game.ctx().gui.removeItem(second);
}

TEST(Labels, AnchorsWithScale) {
    GameHarness game;
    for (const std::string text : {"1", "1K", "12345"}) {
        Label* right = game.ctx().gui.addLabel(labelDef(text, 2), 156, 576);
        EXPECT_NEAR(right->txt->x + right->txt->width(), 156, 1e-9) << text;
        EXPECT_NEAR(right->txt->y + right->txt->height() / 2, 576, 1e-9);
        game.ctx().gui.removeItem(right);
    }
    Label* centred = game.ctx().gui.addLabel(labelDef("centre", 0), 200, 300);
    centred->txt->scaleX = centred->txt->scaleY = 1.6;
    // The offset depends on the scaled size, so the position is set again after scaling. A text
    // 100 wide becomes 160, which puts its left edge at 200 - 80 = 120.
    centred->setPosition(200, 300);
    EXPECT_NEAR(centred->txt->x + centred->txt->textWidth() * 1.6 / 2, 200, 1e-9);
    EXPECT_NEAR(centred->txt->y + centred->txt->textHeight() * 1.6 / 2, 300, 1e-9);
    Label* left = game.ctx().gui.addLabel(labelDef("left", 1), 87, 496);
    EXPECT_EQ(left->txt->x, 87);
    game.ctx().gui.removeItem(centred);
    game.ctx().gui.removeItem(left);
}

TEST(Labels, MarkupOnlyWhenAsked) {
    GameHarness game;
    LabelDef def = labelDef("<font color='#ffff00'>X</font>", 0);
    def.html = true;
    Label* label = game.ctx().gui.addLabel(def, 0, 0);
    EXPECT_EQ(label->txt->text(), "X");
    // The definition's html flag does not carry over to later texts; markup has to be asked for in
    // each call.
    label->setText("<b>tag</b>");  // plain: the tags show as they are
    EXPECT_EQ(label->txt->text(), "<b>tag</b>");
    label->setText("a<font color = '#00ff00'>b</font>\nc", true);
    EXPECT_EQ(label->txt->text(), "ab\nc");
    game.ctx().gui.removeItem(label);

    LabelDef plain;  // the defaults: white, the 31-point font, left-aligned lines
    // The mask drops the top byte, so only red, green and blue are compared.
    EXPECT_EQ(plain.color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(plain.anchor, 0u);
    EXPECT_EQ(plain.lineAlign, 1u);
    Label* button = game.ctx().gui.addLabel(plain, 0, 0);
    EXPECT_EQ(button->txt->format().font, game.ctx().text.normal.font);
    EXPECT_EQ(button->txt->format().size, game.ctx().text.normal.size);
    game.ctx().gui.removeItem(button);
}
