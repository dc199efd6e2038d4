// Reading and writing single settings values with the store's textual
// encoding: strings as they are, integers as signed decimal text, booleans
// as "1" or "0".
#pragma once

#include "settings/SettingsBackend.h"

#include <optional>
#include <string>

namespace pcorn {

// Each routine takes the store, the product key (always kProductKey), the
// section and the value name. The product key must be the store's own;
// another key throws std::invalid_argument, since it would silently read
// and write a different product's settings.
std::string ReadRegString(SettingsBackend& store, const std::string& productKey,
                          const std::string& section, const std::string& name,
                          const std::string& defaultValue);
int ReadRegInteger(SettingsBackend& store, const std::string& productKey,
                   const std::string& section, const std::string& name, int defaultValue);
// A boolean is read as an integer with the default 1 or 0 and is true when
// that integer is not 0.
bool ReadRegBool(SettingsBackend& store, const std::string& productKey, const std::string& section,
                 const std::string& name, bool defaultValue);

void WriteRegString(SettingsBackend& store, const std::string& productKey,
                    const std::string& section, const std::string& name, const std::string& value);
void WriteRegInteger(SettingsBackend& store, const std::string& productKey,
                     const std::string& section, const std::string& name, int value);
void WriteRegBool(SettingsBackend& store, const std::string& productKey, const std::string& section,
                  const std::string& name, bool value);

// The integer that stored text stands for: "0x" or "0X" followed by
// hexadecimal digits, or decimal digits with an optional sign. Anything
// else (the empty text, blanks, trailing characters, a value outside the
// range of int) is no number.
std::optional<int> ParseRegInteger(const std::string& text);

} // namespace pcorn
