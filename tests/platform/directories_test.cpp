/*
 * Tests the path helpers in the platform directories module. They cover trimming a trailing slash,
 * finding the running program's folder, choosing the settings folder from environment variables,
 * creating that folder with its parents on request, and naming the file that stands where a folder
 * is expected. ScopedEnv overrides HOME, NUMARO_WINDOWS_DIR and XDG_CONFIG_HOME for one case, and
 * it puts back the earlier value when it goes out of scope. Overrides nest, and the innermost is
 * undone first. isDirectory checks results on disk with stat, which follows links.
 */
#include "platform/directories.h"

#include "platform/file_ops.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

using platform::windowsDirectory;
using platform::withoutTrailingSlash;
using testsupport::TempDir;

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Saves the variable's current value before overwriting it. If the variable was unset, m_old
    // stays empty, so the destructor unsets it again instead of setting it to an empty string.
    ScopedEnv(const char *name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char *old = std::getenv(name)) {
            m_old = old;
        }
        set(value);
    }
    // Copying is deleted, so only one object restores a given saved value.
    ~ScopedEnv() { set(m_old); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // An empty optional removes the variable. A present one, even an empty string, sets it and
    // overwrites any earlier value, because the last argument to setenv is 1.
    void set(const std::optional<std::string> &value)
    {
        if (value) {
            setenv(m_name, value->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

    // Only the pointer is kept, so the caller's string must outlive the object; every caller here
    // passes a string literal.
    const char *m_name;
    std::optional<std::string> m_old;
};

bool isDirectory(const std::string &path)
{
    struct stat st = {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The root "/" keeps its slash so it still names the root, and an empty path stays empty.
TEST(Directories, WithoutTrailingSlash)
{
    const struct
    {
        std::string path;
        std::string result;
    } cases[] = {
        {"/opt/numaro3/", "/opt/numaro3"},
        {"/opt/numaro3", "/opt/numaro3"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(withoutTrailingSlash(c.path), c.result);
    }
}

// The test binary must be named platform_tests. The result is absolute and has no trailing slash,
// so appending "/" plus a name gives a single separator.
TEST(Directories, ExecutableDirectoryHoldsThisTestProgram)
{
    const std::string dir = platform::executableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(platform::fileExists(dir + "/platform_tests"));
}

TEST(Directories, WindowsDirectoryFromTheEnvironment)
{
    TempDir home;
    // The cases show the order of choice. A non-empty NUMARO_WINDOWS_DIR wins and loses its
    // trailing slash. Otherwise an absolute XDG_CONFIG_HOME gets "/numaro3" appended. A relative,
    // empty or unset XDG_CONFIG_HOME falls back to HOME plus ".config/numaro3". With false the
    // path is only computed, so the folder must not exist afterwards.
    const struct
    {
        const char *name;
        std::optional<std::string> numaroDir;
        std::optional<std::string> configHome;
        std::string expected;
    } cases[] = {
        {"own variable", home.file("win/"), home.file("xdg"), home.file("win")},
        {"empty own variable", "", home.file("xdg"), home.file("xdg/numaro3")},
        {"config home", std::nullopt, home.file("xdg/"), home.file("xdg/numaro3")},
        {"relative config home", std::nullopt, "relative", home.file(".config/numaro3")},
        {"empty config home", std::nullopt, "", home.file(".config/numaro3")},
        {"no config home", std::nullopt, std::nullopt, home.file(".config/numaro3")},
    };
    // HOME is set once, outside the loop, so every fallback resolves under the temporary folder.
    // The per-case overrides are undone at the end of each iteration, before the next case sets
    // its own.
    const ScopedEnv homeVariable("HOME", home.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv numaroDir("NUMARO_WINDOWS_DIR", c.numaroDir);
        const ScopedEnv configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(windowsDirectory(false), c.expected);
        EXPECT_FALSE(isDirectory(c.expected));
    }
}

// With true, the missing parents a and b are created too. A second call with the folder already
// present must still succeed and return the same path.
TEST(Directories, WindowsDirectoryIsCreatedWithItsParentsOnRequest)
{
    TempDir home;
    const ScopedEnv numaroDir("NUMARO_WINDOWS_DIR", home.file("a/b/windows"));
    EXPECT_EQ(windowsDirectory(true), home.file("a/b/windows"));
    EXPECT_TRUE(isDirectory(home.file("a/b/windows")));
    // Asking again is no error.
    EXPECT_EQ(windowsDirectory(true), home.file("a/b/windows"));
}

// Without an absolute home the settings folder is the user database's home,
// or none at all: never a folder relative to the current one.
TEST(Directories, WindowsDirectoryIsNeverRelative)
{
    // Both overrides are cleared so the result depends on HOME alone. A relative, unset or empty
    // HOME must each give either an empty string or an absolute path.
    const ScopedEnv numaroDir("NUMARO_WINDOWS_DIR", std::nullopt);
    const ScopedEnv configHome("XDG_CONFIG_HOME", std::nullopt);
    for (const std::optional<std::string> &home :
         {std::optional<std::string>("relative"), std::optional<std::string>(),
          std::optional<std::string>("")}) {
        SCOPED_TRACE(home.value_or("(unset)"));
        const ScopedEnv homeVariable("HOME", home);
        const std::string dir = windowsDirectory(false);
        EXPECT_TRUE(dir.empty() || dir.front() == '/') << dir;
    }
}

// notAFolderOnTheWay returns the existing path component that is not a directory: the plain file
// itself, or the file that blocks "plain/a/b/". A missing component or an existing directory gives
// an empty string, because nothing stands in the way.
TEST(Directories, WhatStandsWhereAFolderShouldBe)
{
    TempDir root;
    ASSERT_TRUE(platform::replaceFileAtomically(root.file("plain"), "x"));
    EXPECT_EQ(platform::notAFolderOnTheWay(root.file("plain")), root.file("plain"));
    EXPECT_EQ(platform::notAFolderOnTheWay(root.file("plain/a/b/")), root.file("plain"));
    EXPECT_EQ(platform::notAFolderOnTheWay(root.file("missing/a")), "");
    EXPECT_EQ(platform::notAFolderOnTheWay(root.path()), "");
}

} // namespace
