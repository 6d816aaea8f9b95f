// A list file is input from anywhere: whatever its entries name, the
// program changes, renames, moves and declines only the MP3 files they list.

#include "cli_runner.h"
#include "old_rip.h"
#include "support/temp_dir.h"
#include "written_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using clitest::CliRunner;
using clitest::ListedEntry;
using clitest::ProgramRun;
using testsupport::readFile;

namespace {

namespace fs = std::filesystem;

// What a tree holds, links not followed: type, mode, owner, size, content.
std::map<std::string, std::string> snapshot(const std::string& top)
{
    std::map<std::string, std::string> seen;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        struct stat info {};
        EXPECT_EQ(::lstat(it->path().c_str(), &info), 0);
        std::string state =
            std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " + std::to_string(info.st_ino);
        if (!S_ISDIR(info.st_mode))
            state += " " + std::to_string(info.st_size);
        if (S_ISREG(info.st_mode)) {
            const auto bytes = readFile(it->path());
            state += " " + std::string(bytes.begin(), bytes.end());
        }
        seen[it->path().string()] = state;
    }
    return seen;
}

class CraftedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The repairs these cases look at are those of the audio and the
        // ID3v1 tag; the ID3v2 tag a repair writes has cases of its own.
        cli_.store("SetID3V2", "0");
        const std::string home = home_.path();
        fs::create_directories(home + "/music");
        fs::create_directories(home + "/Private");
        fs::create_directories(home + "/.ssh");
        fs::create_directories(home + "/folder.mp3");
        ::chmod((home + "/Private").c_str(), 0700);
        home_.write(".bashrc", text("alias ll='ls -l'\n"));
        home_.write("Private/diary2.txt", text("Liebes Tagebuch\n"));
        home_.write(".ssh/id_ed25519", text("-----BEGIN OPENSSH PRIVATE KEY-----\n"));
        ASSERT_EQ(::mkfifo((home + "/pipe.mp3").c_str(), 0644), 0);
        fs::create_symlink(home + "/.bashrc", home + "/link.mp3");
        if (::geteuid() == 0) {
            ASSERT_EQ(::mknod((home + "/null.mp3").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        }
        home_.write("music/" + rip_.name, rip_.bytes);

        // The real song, then entries that name what is no MP3 file, each with
        // its real size, a title that would run code in a shell, no audio range.
        ASSERT_EQ(cli_.run({"add", list_, home + "/music"}).status, 0);
        const auto sizeOf = [](const std::string& path) {
            struct stat info {};
            ::lstat(path.c_str(), &info);
            return static_cast<int>(info.st_size);
        };
        for (const auto& [folder, name] :
             std::vector<std::pair<std::string, std::string>>{{home, ".bashrc"},
                                                              {home + "/music/../Private", "diary2.txt"},
                                                              {home, ".ssh"},
                                                              {home, "pipe.mp3"},
                                                              {home, "folder.mp3"},
                                                              {home, "null.mp3"},
                                                              {home, "link.mp3"}}) {
            crafted_entries_.push_back(
                {folder, name, "Band", "\nid>" + home + "/PWNED\n", sizeOf(folder + "/" + name)});
            crafted_entries_.back().title += name;
        }
        clitest::writeList(crafted_, crafted_entries_);
        ASSERT_EQ(cli_.run({"add", "--dup=add", list_, crafted_}).status, 0);
    }

    static testsupport::Bytes text(const std::string& text) { return {text.begin(), text.end()}; }

    // Every path of the tree but the real song and the lists, as it was.
    void expectOnlyTheSongChanged(const std::map<std::string, std::string>& before, const ProgramRun& run,
                                  const std::string& said = "")
    {
        auto after = snapshot(home_.path());
        EXPECT_FALSE(fs::exists(home_.file("PWNED")));
        for (const auto& [path, state] : before) {
            if (path.find(rip_.name) != std::string::npos || path.ends_with(".m3l"))
                continue;
            EXPECT_EQ(after[path], state) << path << " changed\n" << run.err;
        }
        for (const std::string name : {".bashrc", "diary2.txt", ".ssh", "pipe.mp3", "folder.mp3", "link.mp3"})
            EXPECT_NE((said.empty() ? run.err : said).find(name), std::string::npos) << "no word of " << name << "\n"
                                                                                     << run.err;
    }

    const clitest::OldRip rip_ = clitest::nenaRip();
    CliRunner cli_;
    testsupport::TempDir home_;
    const std::string list_ = home_.file("Liste.m3l");
    const std::string crafted_ = home_.file("crafted.m3l");
    std::vector<ListedEntry> crafted_entries_;
};

TEST_F(CraftedList, FixRepairsTheSongAndNothingElse)
{
    const auto before = snapshot(home_.path());
    const ProgramRun fix = cli_.run({"fix", "--rename=yes", "--list", list_});
    expectOnlyTheSongChanged(before, fix);
    EXPECT_EQ(fix.status, 1);
    EXPECT_TRUE(readFile(home_.file("music/" + rip_.repairedName)) == rip_.repaired) << fix.err;
}

TEST_F(CraftedList, MoveTakesTheSongAndNothingElse)
{
    const std::string target = home_.file("music/moved");
    fs::create_directory(target);
    ::chmod(target.c_str(), 0777);
    const auto before = snapshot(home_.path());
    const ProgramRun move = cli_.run({"move", list_, target, "--all"});
    expectOnlyTheSongChanged(before, move);
    EXPECT_EQ(move.status, 1);
    EXPECT_TRUE(readFile(target + "/" + rip_.name) == rip_.bytes) << move.err;
}

TEST_F(CraftedList, DecliningADuplicateRenamesNoOtherFile)
{
    // A list that holds the same tracks elsewhere: every crafted entry is declined.
    auto elsewhere = crafted_entries_;
    for (ListedEntry& entry : elsewhere)
        entry.folder = "/nowhere";
    clitest::writeList(home_.file("other.m3l"), elsewhere);
    const auto before = snapshot(home_.path());
    const ProgramRun add = cli_.run({"add", "--dup=skip", home_.file("other.m3l"), list_});
    expectOnlyTheSongChanged(before, add, add.out);
    for (const auto& [path, state] : snapshot(home_.path()))
        EXPECT_EQ(path.find(".cop"), std::string::npos) << path;
}

}  // namespace
