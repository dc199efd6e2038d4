#include "settings/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace pcorn;

namespace {
// Sets or clears PCORN_HOME for one test and puts the old value back.
class ScopedHome {
public:
    explicit ScopedHome(const char* value) {
        if (const char* old = std::getenv("PCORN_HOME")) old_ = old;
        if (value)
            setenv("PCORN_HOME", value, 1);
        else
            unsetenv("PCORN_HOME");
    }
    ~ScopedHome() {
        if (old_)
            setenv("PCORN_HOME", old_->c_str(), 1);
        else
            unsetenv("PCORN_HOME");
    }

private:
    std::optional<std::string> old_;
};
} // namespace

TEST(ProgramFolder, FollowsPcornHomeWithOneTrailingSlash) {
    {
        ScopedHome home("/opt/pennacorn");
        EXPECT_EQ(ProgramFolder(), "/opt/pennacorn/");
    }
    {
        ScopedHome home("/opt/pennacorn/");
        EXPECT_EQ(ProgramFolder(), "/opt/pennacorn/");
    }
}

TEST(ProgramFolder, IsTheExecutablesFolderWithoutPcornHome) {
    std::string exeFolder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedHome home(value);
        EXPECT_EQ(ProgramFolder(), exeFolder);
    }
}
