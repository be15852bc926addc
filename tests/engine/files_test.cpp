/*
 * Checks how names become files: through ordered search paths under an asset root, by absolute
 * name, and through the writable folder chosen from the environment. The tests share one Files
 * instance, so the fixture resets it before and after each of them and points it at a fresh
 * temporary tree. Tests that depend on environment variables change them through a scope object
 * that restores them.
 */
#include "engine/files/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/temp_dir.h"

namespace {
using engine::Files;

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
  public:
    // Saves the old value before changing it, as a copy, because setenv may invalidate the pointer
    // from getenv. A null value unsets the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Goes backwards so that the oldest value wins when a name was set twice. With HOME at a, then
    // set to b and c, the saved values are a and b; restoring b and then a ends at a.
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset must come first, since it also clears the asset root.
        files.reset();
        files.setAssetRoot(tmp / "assets");
        tmp.write("assets/a.txt", "root-a");
        tmp.write("assets/hrd/a.txt", "hrd-a");
        tmp.write("assets/hrd/only.txt", "only");
        tmp.write("assets/img/p.png", "png");
        tmp.write("outside.txt", "outside");
        tmp.write("abs/extra.txt", "extra");
    }
    // The instance outlives the fixture, so it must not keep paths into this test's folder.
    void TearDown() override { files.reset(); }

    TempDir tmp;
    Files& files = Files::instance();
};

TEST_F(FilesTest, FirstHitThroughTheSearchPathsWins) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::optional<std::string> content;  // none: missing
    };
    const std::string abs = tmp / "abs";
    // The order of the paths decides which a.txt is found. The root itself is searched just when
    // "" is listed, so img/p.png is missing with "hrd" alone, and an empty list finds nothing.
    const Case cases[] = {
        {{""}, "a.txt", "root-a"},
        {{"hrd", ""}, "a.txt", "hrd-a"},
        {{"", "hrd"}, "a.txt", "root-a"},
        {{"", "hrd"}, "only.txt", "only"},
        {{"hrd/"}, "only.txt", "only"},
        {{"missing", ""}, "a.txt", "root-a"},
        {{"hrd"}, "img/p.png", std::nullopt},
        {{abs, "hrd"}, "extra.txt", "extra"},
        {{abs, "hrd"}, "only.txt", "only"},
        {{}, "a.txt", std::nullopt},
        {{""}, "", std::nullopt},
        {{""}, "hrd", ""},  // a folder exists but reads as nothing
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name + " in " + ::testing::PrintToString(c.paths));
        files.setSearchPaths(c.paths);
        // Both checks are needed: a missing file and a folder both read as an empty text, and
        // exists() tells them apart.
        EXPECT_EQ(files.exists(c.name), c.content.has_value());
        EXPECT_EQ(files.readText(c.name), c.content.value_or(""));
    }
    files.setSearchPaths({"hrd", ""});
    EXPECT_EQ(files.fullPath("a.txt"), tmp / "assets/hrd/a.txt");
}

TEST_F(FilesTest, DotDotNeverLeavesTheAssetRoot) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::optional<std::string> content;
    };
    const std::string abs = tmp / "abs";
    // The limit is the asset root, not the search path. From hrd, "../a.txt" ends in the root and
    // is found, while "../../outside.txt" ends one level above it. That file does exist, so each
    // miss comes from the limit and not from an absent file.
    const Case cases[] = {
        {{"hrd"}, "./only.txt", "only"},
        {{"hrd"}, "img/../only.txt", "only"},
        {{"hrd"}, "../a.txt", "root-a"},  // out of the search path, still under the root
        {{"hrd"}, "../../outside.txt", std::nullopt},
        {{"hrd"}, "x/../../../outside.txt", std::nullopt},
        {{""}, "../outside.txt", std::nullopt},
        {{".."}, "outside.txt", std::nullopt},
        {{"hrd/../.."}, "outside.txt", std::nullopt},
        {{abs}, "../outside.txt", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name + " in " + ::testing::PrintToString(c.paths));
        files.setSearchPaths(c.paths);
        EXPECT_EQ(files.exists(c.name), c.content.has_value());
        EXPECT_EQ(files.readText(c.name), c.content.value_or(""));
    }
}

// An absolute name skips the search paths, and one that does not exist gives an empty path.
TEST_F(FilesTest, AbsoluteNamesResolveAsTheyAre) {
    files.setSearchPaths({"hrd"});
    const std::string outside = tmp / "outside.txt";
    EXPECT_EQ(files.fullPath(outside), outside);
    EXPECT_EQ(files.readText(outside), "outside");
    EXPECT_EQ(files.fullPath(tmp / "nothing.txt"), "");
    EXPECT_FALSE(files.exists(tmp / "nothing.txt"));
}

TEST_F(FilesTest, LookupsSeeChangesAtOnce) {
    // Asking before the file exists would expose a remembered miss in the next lookup.
    EXPECT_FALSE(files.exists("late.txt"));
    tmp.write("assets/late.txt", "late");
    EXPECT_EQ(files.readText("late.txt"), "late");

    // Adding appends to the default list, so the root is still searched before hrd.
    files.addSearchPath("hrd");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"", "hrd"}));
    EXPECT_EQ(files.readText("only.txt"), "only");
    files.setSearchPaths({"hrd", ""});
    EXPECT_EQ(files.readText("a.txt"), "hrd-a");

    // The search paths stay as they were: "hrd" now means hrd/hrd, which holds nothing, and a.txt
    // is found through "".
    files.setAssetRoot(tmp / "assets/hrd");
    EXPECT_EQ(files.readText("a.txt"), "hrd-a");
    EXPECT_FALSE(files.exists("img/p.png"));
}

TEST_F(FilesTest, ReadBytesKeepsEveryByte) {
    // The length is given because the text holds zero bytes, and the plain constructor would stop
    // at the first one.
    const std::string bytes("\x00\x01\xff\n\r\x00z", 7);
    tmp.write("assets/bin.dat", bytes);
    // Starts with old content to show that reading replaces it rather than appends.
    std::vector<unsigned char> out{9, 9};
    ASSERT_TRUE(files.readBytes("bin.dat", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), bytes);

    tmp.write("assets/empty.dat", "");
    EXPECT_TRUE(files.readBytes("empty.dat", out));
    EXPECT_TRUE(out.empty());

    // A failed read clears the output too, so an empty result alone does not mean failure; the
    // return value decides.
    out = {9};
    EXPECT_FALSE(files.readBytes("missing.dat", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(files.readBytes("hrd", out));  // a folder
}

TEST_F(FilesTest, ResetRestoresTheDefaults) {
    ScopedEnv env;
    // The default writable path is built from HOME once XDG_DATA_HOME is unset, so both must be
    // fixed here.
    env.set("HOME", (tmp / "home").c_str());
    env.set("XDG_DATA_HOME", nullptr);
    files.setSearchPaths({"hrd"});
    files.setWritablePath(tmp / "w");
    files.reset();
    EXPECT_EQ(files.assetRoot(), "");
    EXPECT_EQ(files.searchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(files.writablePath(), tmp / "home/.local/share/brisko/");
}

TEST_F(FilesTest, WritablePathEndsWithSlashAndExists) {
    for (const std::string given : {"w/deep", "w/deep/"}) {
        files.setWritablePath(tmp / given);
        EXPECT_EQ(files.writablePath(), tmp / "w/deep/");
        EXPECT_TRUE(std::filesystem::is_directory(tmp / "w/deep"));
    }

    struct Case {
        const char* xdg;  // null: unset
        std::string expected;
    };
    const std::string home = tmp / "home";
    const std::string xdg = tmp / "xdg";
    const Case cases[] = {
        {xdg.c_str(), xdg + "/brisko/"},
        {nullptr, home + "/.local/share/brisko/"},
        {"", home + "/.local/share/brisko/"},
        {"relative/data", home + "/.local/share/brisko/"},  // only absolute values count
    };
    // An empty path selects the default. It is set once before the loop, so each case shows that
    // the environment is read again on every call.
    files.setWritablePath("");
    for (auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv env;
        // HOME is redirected as well, because asking for the path creates the folder.
        env.set("HOME", home.c_str());
        env.set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(files.writablePath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

}  // namespace
