// The key file reader on any bytes laid over the default keys: no crash, no
// read outside the input or the map, the map exactly as a plain reading of
// the records gives it, the records written back reading as the same map,
// and the function-key labels for every modifier set naming only commands
// of the catalogue (a hand-made file may hold any number).
#include "commands/Catalogue.h"
#include "commands/FunctionKeys.h"
#include "commands/KeyMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

using namespace pcorn;

namespace {

std::uint16_t Word(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// F<n> with the modifier set (Shift 1, Alt 2, Ctrl 4) as a key code.
std::uint16_t FKey(int n, int modifiers) {
    std::uint16_t code = static_cast<std::uint16_t>(0x70 + n - 1);
    if (modifiers & 1) code |= 0x2000;
    if (modifiers & 2) code |= 0x8000;
    if (modifiers & 4) code |= 0x4000;
    return code;
}

const std::array<std::string, kCommandCount>& ShortLabels() {
    static const std::array<std::string, kCommandCount> labels = [] {
        std::array<std::string, kCommandCount> l;
        LoadShortLabels(l);
        return l;
    }();
    return labels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyMap map;
    map.SetDefaultKeys();
    KeyMap expected = map;
    map.ApplyRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t at = 0; at + 4 <= size; at += 4)
        expected.set(Word(data + at), Word(data + at + 2));
    FUZZ_CHECK(map == expected);

    // Written back: whole records, ascending key codes, no empty entries,
    // and read again the same map (key code 0 is never written).
    const std::string records = map.Records();
    FUZZ_CHECK(records.size() % 4 == 0);
    const auto* r = reinterpret_cast<const std::uint8_t*>(records.data());
    for (std::size_t at = 0; at < records.size(); at += 4) {
        FUZZ_CHECK(Word(r + at) != 0 && Word(r + at + 2) != 0);
        if (at > 0) FUZZ_CHECK(Word(r + at - 4) < Word(r + at));
    }
    KeyMap reread;
    reread.ApplyRecords(records);
    reread.set(0, map[0]);
    FUZZ_CHECK(reread == map);

    // Labels: a command the catalogue does not know shows as no command.
    const auto& labels = ShortLabels();
    std::array<std::string, 12> captions;
    std::array<bool, 12> enabled{};
    for (int modifiers = 0; modifiers < 8; ++modifiers) {
        RelabelFunctionKeys(map, labels, modifiers, captions, enabled);
        for (int n = 1; n <= 12; ++n) {
            const std::uint16_t command = map[FKey(n, modifiers)];
            const std::string label =
                FindCommand(command) ? labels[static_cast<std::size_t>(command)] : "";
            FUZZ_CHECK(enabled[n - 1] == !label.empty());
            FUZZ_CHECK(captions[n - 1] == (label.empty() ? "F" + std::to_string(n) : label));
        }
    }
    return 0;
}
