#include "platform/user_folders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#ifndef _WIN32

namespace {

// Sets (or, with nothing, removes) an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name); old != nullptr) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnvironment() { Set(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(UserStateFolderTest, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::optional<std::string> stateHome;
        std::optional<std::string> home;
        std::filesystem::path folder;
    };
    const Case cases[] = {
        {"/var/state/someone", "/home/someone", "/var/state/someone"},
        {std::nullopt, "/home/someone", "/home/someone/.local/state"},
        {"", "/home/someone", "/home/someone/.local/state"},
        {"relative/state", "/home/someone", "/home/someone/.local/state"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment stateHome("XDG_STATE_HOME", c.stateHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(platform::UserStateFolder(), c.folder)
            << c.stateHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

#else

TEST(UserStateFolderTest, IsTheLocalApplicationDataFolder) {
    const std::filesystem::path folder = platform::UserStateFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

#endif
