// The run's output: held by one run at a time, never a file the run needs, never written
// through a link, validated from the bytes the run itself wrote.
#include "unit/engine/RunFixture.h"

#include "manad/OutputFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace manad::test {
namespace {

namespace fs = std::filesystem;

using OutputFileTest = RunFixture;

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Holds a file's lock as another process's run would.
#ifdef _WIN32
class HeldByOther {
public:
    explicit HeldByOther(const fs::path& p)
        : m_handle(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        OVERLAPPED whole{};
        EXPECT_TRUE(LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                               MAXDWORD, &whole));
    }
    ~HeldByOther() { CloseHandle(m_handle); }

private:
    HANDLE m_handle;
};
#else
class HeldByOther {
public:
    explicit HeldByOther(const fs::path& p) : m_fd(::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldByOther() { ::close(m_fd); }

private:
    int m_fd;
};
#endif

TEST_F(OutputFileTest, AProtectedFileIsRefusedHoweverItIsNamed) {
    const fs::path database = m_dir / "ARQ2013" / "TALU2013.FDB";
    fs::create_directories(database.parent_path());
    writeFile(database, "BASE");
#ifdef _WIN32
    // Symbolic links need rights a Windows user rarely has; there the same file answers to any
    // letter case of its name.
    const fs::path symbolic = m_dir / "arq2013" / "talu2013.fdb";
#else
    const fs::path symbolic = m_dir / "atalho.txt";
    fs::create_symlink(database, symbolic);
#endif
    const fs::path hard = m_dir / "outro-nome.fdb";
    fs::create_hard_link(database, hard);
    const std::vector<ProtectedFile> files{
        {database.string(), "a base de dados do exercício"},
        {(m_dir / "SRPPARAM.ini").string(), "o arquivo de parâmetros SRPPARAM.ini"}};
    const struct {
        std::string path;
        std::string what;
    } cases[] = {
        {database.string(), "a base de dados do exercício"},
        {symbolic.string(), "a base de dados do exercício"},
        {hard.string(), "a base de dados do exercício"},
        {(m_dir / "ARQ2013" / ".." / "ARQ2013" / "TALU2013.FDB").string(), "a base de dados do exercício"},
        // Not made yet: the run would write it after the output is created.
        {(m_dir / "SRPPARAM.ini").string(), "o arquivo de parâmetros SRPPARAM.ini"},
    };
    for (const auto& c : cases) {
        try {
            OutputFile output(c.path, files);
            ADD_FAILURE() << c.path << " accepted";
        } catch (const OutputRefused& e) {
            EXPECT_EQ(std::string(e.what()), "O arquivo MANAD não pode ser gravado em \"" + c.path +
                                                 "\", que é " + c.what + "! Escolha outro arquivo.");
        }
        EXPECT_EQ(readAll(database), "BASE") << c.path;
#ifndef _WIN32
        EXPECT_TRUE(fs::is_symlink(symbolic)) << c.path;
#endif
    }
    EXPECT_FALSE(fs::exists(m_dir / "SRPPARAM.ini"));
    EXPECT_NO_THROW(OutputFile((m_dir / "manad.txt").string(), files));
}

TEST_F(OutputFileTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const std::string p = path().string();
    {
        OutputFile first(p, {});
        first.truncate();
        first.stream() << "PRIMEIRA\r\n";
        first.stream().flush();
        EXPECT_THROW(OutputFile(p, {}), OutputRefused);
        EXPECT_EQ(readAll(p), "PRIMEIRA\r\n");
    }
    EXPECT_NO_THROW(OutputFile(p, {}));
}

TEST_F(OutputFileTest, ALinkIsReplacedNeverWrittenThrough) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build does not replace links: making them needs an administrator there";
#endif
    const fs::path target = m_dir / "alvo.txt";
    writeFile(target, "ALVO");
    const fs::path hardTarget = m_dir / "alvo-fisico.txt";
    writeFile(hardTarget, "FISICO");
    for (const bool symbolic : {true, false}) {
        fs::remove(path());
        if (symbolic) {
            fs::create_symlink(target, path());
        } else {
            fs::create_hard_link(hardTarget, path());
        }
        OutputFile output(path().string(), {});
        output.truncate();
        output.stream() << "NOVO";
        output.stream().flush();
        EXPECT_FALSE(fs::is_symlink(path()));
        EXPECT_EQ(readAll(path()), "NOVO");
    }
    EXPECT_EQ(readAll(target), "ALVO");
    EXPECT_EQ(readAll(hardTarget), "FISICO");
}

TEST_F(OutputFileTest, ReadsBackTheBytesItWroteAfterCuttingBack) {
    OutputFile output(path().string(), {});
    output.truncate();
    output.stream() << "0000|A\r\n0001|B\r\n";
    output.stream().flush();
    output.cutBack(8);
    output.stream() << "0001|C\r\n";
    output.stream().flush();
#ifdef _WIN32
    // Windows refuses to remove a file a program holds open: nobody replaces it.
    std::error_code refused;
    EXPECT_FALSE(fs::remove(path(), refused));
#else
    // Someone replaces the path: the held file is still what is read back.
    fs::remove(path());
    writeFile(path(), "OUTRO");
#endif
    std::string back;
    output.readBack([&back](std::string_view bytes) { back += bytes; });
    EXPECT_EQ(back, "0000|A\r\n0001|C\r\n");
}

TEST_F(OutputFileTest, ARunOnAHeldOutputIsRefusedAndTouchesNothing) {
    withInstallation();
    writeOldFile("DA OUTRA GERAÇÃO\r\n");
    HeldByOther other(path());
    const RunEnd end = execute(inputs());
    EXPECT_EQ(end.outcome, Outcome::Refused);
    EXPECT_EQ(end.focus, Focus::OutputFile);
    EXPECT_EQ(end.message, "O arquivo \"" + path().string() +
                               "\" está sendo gravado por outra geração! Aguarde o término dela ou escolha "
                               "outro arquivo.");
    EXPECT_EQ(fileBytes(), "DA OUTRA GERAÇÃO\r\n");
    EXPECT_TRUE(params.saved.empty());
}

TEST_F(OutputFileTest, ARunWhoseOutputIsAProtectedFileIsRefused) {
    withInstallation();
    writeOldFile("[TALU]\r\n");
    RunInputs in = inputs();
    in.protectedFiles = {{path().string(), "o arquivo de configuração TALU.INI"}};
    const RunEnd end = execute(in);
    EXPECT_EQ(end.outcome, Outcome::Refused);
    EXPECT_EQ(end.focus, Focus::OutputFile);
    EXPECT_EQ(fileBytes(), "[TALU]\r\n");
    EXPECT_TRUE(params.saved.empty());
}

}  // namespace
}  // namespace manad::test
