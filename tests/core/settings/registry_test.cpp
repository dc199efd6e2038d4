/*
 * Pins the text form in which settings are stored and the rules for reading it back. Raw text goes
 * into a MemorySettingsBackend and comes out through the typed readers, or typed values go in
 * through the writers and the raw text is inspected. The typed helpers take a product key before
 * the section and name, while the store's own read and write take only the last two.
 */
#include "settings/Registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pcorn;

TEST(Registry, ReadsIntegersAndBooleansByTheStoredText) {
    struct Case {
        const char* stored;
        int asInteger; // read with the default 8
        // Any integer but zero is true, so "2" and "-1" are; text that is no integer gives the
        // default.
        bool asBool;   // read with the default false
    } cases[] = {
        {"12", 12, true},  {"-1", -1, true},          {"0", 0, false},
        {"0x4", 4, true},  {"0X1f", 31, true},        {"0xff", 255, true},
        {"2", 2, true},    {"+7", 7, true},           {"four", 8, false},
        {"", 8, false},    {" 12", 8, false},         {"12 ", 8, false},
        {"0x", 8, false},  {"0x-4", 8, false},        {"+-4", 8, false},
        {"1.5", 8, false}, {"99999999999", 8, false}, {"-2147483648", -2147483647 - 1, true},
    };
    for (const auto& c : cases) {
        MemorySettingsBackend store;
        store.write("User", "Value", c.stored);
        // The whole text must be a number that fits an int: "12 " and "0x-4" give the default 8,
        // and so does 99999999999, while -2147483648 is the lowest value that still fits.
        EXPECT_EQ(ReadRegInteger(store, kProductKey, "User", "Value", 8), c.asInteger)
            << '"' << c.stored << '"';
        EXPECT_EQ(ReadRegBool(store, kProductKey, "User", "Value", false), c.asBool)
            << '"' << c.stored << '"';
    }
}

TEST(Registry, MissingValueGivesDefault) {
    MemorySettingsBackend store;
    EXPECT_EQ(ReadRegString(store, kProductKey, "User", "DateStyle", "yyyy"), "yyyy");
    EXPECT_EQ(ReadRegInteger(store, kProductKey, "User", "TabCount", 8), 8);
    EXPECT_TRUE(ReadRegBool(store, kProductKey, "User", "SaveWindow", true));
    EXPECT_FALSE(ReadRegBool(store, kProductKey, "User", "ShowFKey", false));
    // A stored empty string is a value, not a missing one.
    store.write("User", "DateStyle", "");
    EXPECT_EQ(ReadRegString(store, kProductKey, "User", "DateStyle", "yyyy"), "");
}

TEST(Registry, WritesTextualEncoding) {
    MemorySettingsBackend store;
    WriteRegInteger(store, kProductKey, "Font", "Size", -12);
    WriteRegBool(store, kProductKey, "User", "On", true);
    WriteRegBool(store, kProductKey, "User", "Off", false);
    WriteRegString(store, kProductKey, "Font", "Name", "ＭＳ ゴシック");
    EXPECT_EQ(store.read("Font", "Size"), "-12");
    EXPECT_EQ(store.read("User", "On"), "1");
    EXPECT_EQ(store.read("User", "Off"), "0");
    EXPECT_EQ(store.read("Font", "Name"), "ＭＳ ゴシック");
}

TEST(Registry, RefusesAnotherProductsKey) {
    MemorySettingsBackend store;
    EXPECT_THROW(ReadRegString(store, "Other", "User", "X", ""), std::invalid_argument);
    EXPECT_THROW(WriteRegBool(store, "Other", "User", "X", true), std::invalid_argument);
    // The refused write must leave no value behind, not even under the same section and name.
    EXPECT_EQ(store.size(), 0u);
}
