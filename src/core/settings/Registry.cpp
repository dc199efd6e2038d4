/*
 * Converts single values between C++ types and the store's text, on top of the backend's read and
 * write. The string routines and ReadRegInteger check the product key themselves; the others reach
 * that check through the routine they call. A missing value and an unreadable number both end in
 * the caller's default.
 */
#include "settings/Registry.h"

#include <charconv>
#include <climits>
#include <stdexcept>

namespace pcorn {

namespace {
// Called before the store is read or written, so a wrong key throws without touching any value.
void checkProduct(const SettingsBackend& store, const std::string& productKey) {
    if (productKey != store.productKey())
        throw std::invalid_argument("settings store of \"" + store.productKey() +
                                    "\" asked for product \"" + productKey + "\"");
}
} // namespace

std::optional<int> ParseRegInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    long long value = 0;
    std::from_chars_result result{};
    // The length test sends a bare "0x" to the decimal branch, where parsing stops at the "x" and
    // the text is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // from_chars would accept a sign after the prefix; the store never
        // writes one, so only bare hexadecimal digits count.
        if (text[2] == '-' || text[2] == '+') return std::nullopt;
        result = std::from_chars(first + 2, last, value, 16);
    } else {
        // from_chars takes a minus but no plus, so the plus is skipped by hand. Without the second
        // test "+-5" would then be read as -5.
        if (first != last && *first == '+') {
            ++first;
            if (first != last && *first == '-') return std::nullopt;
        }
        result = std::from_chars(first, last, value, 10);
    }
    // Empty text sets ec; trailing characters, as in "12 ", leave ptr short of last.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    // Parsing into long long makes this range test possible: "0xFFFFFFFF" arrives as 4294967295
    // and is refused, not wrapped to -1.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::string ReadRegString(SettingsBackend& store, const std::string& productKey,
                          const std::string& section, const std::string& name,
                          const std::string& defaultValue) {
    checkProduct(store, productKey);
    return store.read(section, name).value_or(defaultValue);
}

int ReadRegInteger(SettingsBackend& store, const std::string& productKey,
                   const std::string& section, const std::string& name, int defaultValue) {
    checkProduct(store, productKey);
    auto text = store.read(section, name);
    if (!text) return defaultValue;
    return ParseRegInteger(*text).value_or(defaultValue);
}

bool ReadRegBool(SettingsBackend& store, const std::string& productKey, const std::string& section,
                 const std::string& name, bool defaultValue) {
    // A stored "2" is true, while "yes" is no number and gives the default.
    return ReadRegInteger(store, productKey, section, name, defaultValue ? 1 : 0) != 0;
}

void WriteRegString(SettingsBackend& store, const std::string& productKey,
                    const std::string& section, const std::string& name, const std::string& value) {
    checkProduct(store, productKey);
    store.write(section, name, value);
}

void WriteRegInteger(SettingsBackend& store, const std::string& productKey,
                     const std::string& section, const std::string& name, int value) {
    WriteRegString(store, productKey, section, name, std::to_string(value));
}

void WriteRegBool(SettingsBackend& store, const std::string& productKey, const std::string& section,
                  const std::string& name, bool value) {
    WriteRegString(store, productKey, section, name, value ? "1" : "0");
}

} // namespace pcorn
