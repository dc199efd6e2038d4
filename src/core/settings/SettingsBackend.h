// The per-user store that every setting of the program lives in: string
// values addressed by a section ("Window", "User", "Font", ...) and a value
// name, kept for one product key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace pcorn {

// The product key under which Pennacorn keeps its settings.
inline constexpr const char* kProductKey = "Pennacorn";

// Abstract store of string values for one product. A missing section or
// value reads as std::nullopt; writing creates the section when missing.
// Sections, names and values are UTF-8.
class SettingsBackend {
public:
    explicit SettingsBackend(std::string productKey = kProductKey)
        : productKey_(std::move(productKey)) {}
    virtual ~SettingsBackend() = default;
    SettingsBackend(const SettingsBackend&) = delete;
    SettingsBackend& operator=(const SettingsBackend&) = delete;

    // The product whose settings this store holds.
    const std::string& productKey() const { return productKey_; }

    virtual std::optional<std::string> read(const std::string& section,
                                            const std::string& name) = 0;
    virtual void write(const std::string& section, const std::string& name,
                       const std::string& value) = 0;

private:
    std::string productKey_;
};

// A store held in memory, for tests and for runs that must not touch the
// user's files.
class MemorySettingsBackend : public SettingsBackend {
public:
    using SettingsBackend::SettingsBackend;

    std::optional<std::string> read(const std::string& section, const std::string& name) override {
        auto found = values_.find({section, name});
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    void write(const std::string& section, const std::string& name,
               const std::string& value) override {
        values_[{section, name}] = value;
    }

    // Number of values held, over all sections.
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

} // namespace pcorn
