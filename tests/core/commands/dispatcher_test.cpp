// Running commands by number and turning keys and clicks into commands.
#include "commands/Dispatcher.h"

#include "commands/Catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pcorn {
namespace {

// Registers every catalogue handler and records the calls "name:tag".
class Recorder {
public:
    // The lambdas capture this, so a Recorder must stay where it was built: handlers in a copy
    // would still write to the calls of the first object. Names shared by several commands are
    // added more than once, mnuTool1Click five times for example, and the tests rely on a run
    // still making a single call.
    Recorder() {
        for (const CommandInfo& info : Commands()) {
            std::string name = info.handler;
            // Command 0 has an empty handler name and nothing to register.
            if (name.empty()) continue;
            handlers.add(
                name, [this, name](int tag) { calls.push_back(name + ":" + std::to_string(tag)); });
        }
    }
    HandlerRegistry handlers;
    // In the order the handlers ran, so a test can compare the whole sequence at once.
    std::vector<std::string> calls;
};

// The caller passes only a number; the handler name and the tag come from the catalogue. Number 52
// thus becomes "mnuTool1Click:3".
TEST(RunCommand, RunsTheHandlerWithItsTag) {
    const struct {
        int number;
        const char* call;
    } cases[] = {
        {1, "mnuNewClick:0"},
        {52, "mnuTool1Click:3"},
        {61, "SpCommand:1"},
        {65, "SpCommand:5"},
        {70, "FocusLinkList:0"},
        {177, "mnuTabToTableClick:2"},
        {190, "mnuHTML_UserTag1Click:10"},
        {250, "mnuHTML_UserTag1Click:11"},
        {245, "ShowAttributePopup:0"},
        {180, "mnuUserTagClick:0"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that calls holds only what this number caused.
        Recorder r;
        RunCommand(r.handlers, c.number);
        EXPECT_EQ(r.calls, std::vector<std::string>{c.call}) << c.number;
    }
}

TEST(RunCommand, NumbersWithoutACommandDoNothing) {
    Recorder r;
    // Covers 0, which is in the catalogue but names no handler, free numbers such as 7, and
    // numbers outside the range at both ends.
    for (int n : {0, 7, 260, 403, -1, 65535})
        RunCommand(r.handlers, n);
    EXPECT_TRUE(r.calls.empty());

    // Command 2 is in the catalogue, but its handler is not in this registry. Running it must be a
    // silent no-op.
    HandlerRegistry onlyNew;
    int runs = 0;
    onlyNew.add("mnuNewClick", [&](int) { ++runs; });
    RunCommand(onlyNew, 2); // handler not registered
    EXPECT_EQ(runs, 0);
    RunCommand(onlyNew, 1);
    EXPECT_EQ(runs, 1);

    // A handler that takes no tag runs the same way.
    onlyNew.add("mnuOpenClick", [&] { runs += 10; });
    // The handler adds 10 instead of 1, so the total of 11 shows that it ran once and that the
    // handler for command 1 did not run again.
    RunCommand(onlyNew, 2);
    EXPECT_EQ(runs, 11);
}

// The virtual key sits in the low byte, with Shift adding 0x2000, Ctrl 0x4000 and Alt 0x8000. So
// 0x70 with Alt and Ctrl gives 0xC070.
TEST(KeyCodes, ComposeFromVirtualKeyAndModifiers) {
    EXPECT_EQ(ComposeKeyCode(0x41, 0), 0x0041);
    EXPECT_EQ(ComposeKeyCode(0x41, kCtrl), 0x4041);
    EXPECT_EQ(ComposeKeyCode(0x72, kShift), 0x2072);
    EXPECT_EQ(ComposeKeyCode(0x70, kAlt | kCtrl), 0xC070);
    EXPECT_EQ(ComposeKeyCode(0x79, kShift | kAlt | kCtrl), 0xE079);
    EXPECT_EQ(ComposeKeyCode(0x41, kCtrl | 0x10), 0x4041); // other flags ignored
    // A key that does not fit the low byte gives 0, with or without modifiers, instead of spilling
    // into the modifier bits.
    EXPECT_EQ(ComposeKeyCode(256, 0), 0);
    EXPECT_EQ(ComposeKeyCode(-1, kCtrl), 0);
    // Function keys count from 1 at 0x70, so F2 is 0x71, and Shift makes it 0x2071.
    EXPECT_EQ(FunctionKeyCode(2, kShift), 0x2071);
}

TEST(KeyCodes, InterceptedTags) {
    const std::pair<int, std::uint16_t> table[] = {
        {1, 0x4049}, {2, 0x404A},  {3, 0x4056},  {4, 0x4043},  {5, 0x405A},  {6, 0x4058},
        {7, 0x4045}, {10, 0x0079}, {11, 0x4079}, {12, 0x2079}, {13, 0x6079},
    };
    for (auto [tag, code] : table) {
        EXPECT_EQ(InterceptedKeyCode(tag), code) << tag;
        // Takes the code apart again to check the way back: 0x6079 is key 0x79 with Shift and
        // Ctrl, which must give tag 13. Alt is left out because no code in the table has 0x8000
        // set.
        EXPECT_EQ(InterceptedTagForKey(code & 0xFF,
                                       (code & 0x2000 ? kShift : 0) | (code & 0x4000 ? kCtrl : 0)),
                  tag);
    }
    for (int tag : {0, 8, 9, 14, -1})
        EXPECT_EQ(InterceptedKeyCode(tag), 0) << tag;
    // The modifiers must match exactly; an extra Shift means that the key has no tag.
    EXPECT_EQ(InterceptedTagForKey('C', kCtrl | kShift), 0);
    EXPECT_EQ(InterceptedTagForKey(0x79, kAlt), 0);
}

TEST(KeyCodes, KeyDownLeavesInterceptedKeysAlone) {
    for (char c : std::string("CEIJVXZ")) {
        EXPECT_TRUE(IsInterceptedKey(c, kCtrl)) << c;
        EXPECT_FALSE(IsInterceptedKey(c, kCtrl | kShift)) << c;
        // The letters are intercepted with Ctrl alone, so combinations with a further modifier
        // stay free for the key map.
        EXPECT_FALSE(IsInterceptedKey(c, kCtrl | kAlt)) << c;
        EXPECT_FALSE(IsInterceptedKey(c, 0)) << c;
    }
    EXPECT_FALSE(IsInterceptedKey('A', kCtrl));
    for (int m = 0; m < 8; ++m)
        EXPECT_TRUE(IsInterceptedKey(0x79, m)) << m;
}

TEST(KeyDown, Decisions) {
    KeyMap map;
    map.SetDefaultKeys();
    map.set(0x6043, 201); // Ctrl+Shift+C

    KeyDownDecision ctrlS = DecideKeyDown(map, 'S', kCtrl);
    EXPECT_EQ(ctrlS.relabelModifiers, kCtrl);
    EXPECT_EQ(ctrlS.interceptedTag, 0);
    EXPECT_EQ(ctrlS.keyCode, 0x4053);
    EXPECT_EQ(ctrlS.command, 4);
    EXPECT_FALSE(ctrlS.consume); // the key goes on to the editor

    // An intercepted key reports its tag and leaves command at 0. The mapped command is found from
    // the tag by RunInterceptedKey.
    KeyDownDecision ctrlC = DecideKeyDown(map, 'C', kCtrl);
    EXPECT_EQ(ctrlC.interceptedTag, 4);
    EXPECT_EQ(ctrlC.command, 0);
    EXPECT_TRUE(ctrlC.consume);

    KeyDownDecision ctrlShiftC = DecideKeyDown(map, 'C', kCtrl | kShift);
    EXPECT_EQ(ctrlShiftC.interceptedTag, 0);
    EXPECT_EQ(ctrlShiftC.command, 201);
    EXPECT_FALSE(ctrlShiftC.consume);

    // F10 with Alt has no tag and no mapped command here, but the modifiers are still reported.
    KeyDownDecision altF10 = DecideKeyDown(map, 0x79, kAlt);
    EXPECT_EQ(altF10.interceptedTag, 0);
    EXPECT_EQ(altF10.command, 0);
    EXPECT_EQ(altF10.relabelModifiers, kAlt);

    // 0x11 is the Ctrl key itself: pressing it runs nothing, yet the modifiers must come through.
    KeyDownDecision ctrlAlone = DecideKeyDown(map, 0x11, kCtrl);
    EXPECT_EQ(ctrlAlone.relabelModifiers, kCtrl);
    EXPECT_EQ(ctrlAlone.command, 0);
}

TEST(KeyDown, InterceptedAndFunctionKeyClicksRunTheMappedCommand) {
    KeyMap map;
    map.SetDefaultKeys();
    map.set(0x2071, 102); // Shift+F2: bold
    Recorder r;
    // Tag 4 stands for code 0x4043, which the default keys map to command 22, whose handler is
    // mnuCopyClick.
    RunInterceptedKey(r.handlers, map, 4);             // Ctrl+C: copy
    RunInterceptedKey(r.handlers, map, 2);             // Ctrl+J: no command
    RunInterceptedKey(r.handlers, map, 9);             // no such item
    RunFunctionKey(r.handlers, map, 2, kShift, false); // right button: nothing
    RunFunctionKey(r.handlers, map, 2, kShift, true);
    RunFunctionKey(r.handlers, map, 2, 0, true); // plain F2: no command
    // Of the six calls above only two reach a handler, and they are recorded in the order they
    // were made.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"mnuCopyClick:0", "mnuHTML_BoldClick:0"}));

    map.set(0x4043, 0); // Ctrl+C set to nothing: nothing at all runs
    Recorder none;
    RunInterceptedKey(none.handlers, map, 4);
    EXPECT_TRUE(none.calls.empty());
}

} // namespace
} // namespace pcorn
